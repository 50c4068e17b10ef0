#pragma once
// Builds the resume countdown in the game's flat style, for the scene assembly and the tests: a
// light dim over the frozen level that takes every touch, a burst of rays behind a gold badge
// with the number on it, and a "GET READY" line under it; the badge pops in with each number.
// The countdown is added as the last child of `canvas`, stretched over it and switched off.
// Build it over the pause screen and the revival offer, under the dialog and the loading screen.
//
//   uiManager.countdownPause = &BuildCountdownPause(scene, canvas);

#include "ui/CountdownPause.h"

#include "platform/Scene.h"
#include "platform/Transform.h"

namespace rg {

CountdownPause& BuildCountdownPause(platform::Scene& scene, platform::Transform& canvas);

}  // namespace rg
