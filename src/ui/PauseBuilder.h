#pragma once
// Builds the pause screen in the game's flat style, for the scene assembly and the tests: a dim
// backdrop that takes every touch, a white panel under a "PAUSED" ribbon, the abilities taken so
// far in the middle of the panel, the big green continue button and the red exit button under
// it. The screen is added as the last child of `canvas`, stretched over it and switched off.
// Build it over the in-level screen and under the countdown, the dialog and the loading screen.
//
//   PauseScreen pause = BuildPause(scene, canvas);
//   uiManager.pausePopup = &pause.screen;

#include "ui/Pause.h"

#include "platform/Scene.h"
#include "platform/Transform.h"

namespace rg {

struct PauseScreen {
    Pause& screen;
    AbilityListUI& abilities;
    platform::Button& continueButton;
    platform::Button& exitButton;
};

PauseScreen BuildPause(platform::Scene& scene, platform::Transform& canvas);

}  // namespace rg
