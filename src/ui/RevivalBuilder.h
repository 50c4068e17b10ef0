#pragma once
// Builds the revival offer in the game's flat style: a dark backdrop that takes every touch, a
// panel asking to continue, the countdown ring (a grey track under the emptying ring) with the
// seconds inside it, the watch button (video badge and "Revive") and a no-thanks link under the
// panel. Added as the last child of `canvas`, stretched, switched off.
//
//   Revival& revival = BuildRevival(scene, canvas);    // after the result screen
//   uiManager.revivalPopup = &revival;

#include "ui/Revival.h"

#include "platform/Scene.h"
#include "platform/Transform.h"

namespace rg {

Revival& BuildRevival(platform::Scene& scene, platform::Transform& canvas, int delayLoseTime = 5);

}  // namespace rg
