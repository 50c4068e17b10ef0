#pragma once
// Builds the in-level screen in the game's flat style, for the scene assembly and the tests: the
// round pause button in the top left corner, the coin and egg counters in the top right, the
// experience bar with its level badge under the level label and, under it, the progress rail
// with its pooled checkpoint markers, the finish flag at its end and the locomotive icon. The
// screen is added as the last child of `canvas`, stretched over it and switched off. The scene
// assembly adds the joystick, the level label (centred 120 below the top edge) and the boss
// banner to `screen.gameObject()`.
//
//   InGameScreen hud = BuildInGamePopup(scene, canvas);
//   uiManager.inGamePopup = &hud.screen;

#include "ui/InGamePopup.h"

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/Transform.h"
#include "platform/ui/Button.h"

namespace rg {

struct InGameScreen {
    InGamePopup& screen;
    ExpProcessUI& expBar;
    TrainProcessUi& progress;
    UnitUi& coins;
    UnitUi& eggs;
    platform::Button& pauseButton;
};

InGameScreen BuildInGamePopup(platform::Scene& scene, platform::Transform& canvas);

// The progress rail alone, under `parent` at `offset` from its top centre.
TrainProcessUi& BuildTrainProcessUi(platform::Scene& scene, platform::Transform& parent, platform::Vector2 offset);

}  // namespace rg
