#pragma once
// Builds the result screen in the game's flat style, for the scene assembly and the tests: a
// dark backdrop that takes every touch, a slowly turning halo, fireworks, the two guns, the
// coins and egg earned, and the two layouts. The win layout: three stars and the victory
// ribbon, the multiplier scale (five bands labelled from coinRates, the end point at its right
// edge) with its pointer, and below (botObj) the more-reward button (video badge first, then
// the multiplied coins) and the no-thanks link. The lose layout: a broken heart on a grey
// ribbon and the replay button. Added as the last child of `canvas`, stretched, switched off.
// Also the "HandGraphic" template the first win's free multiplier loads.
//
//   WinPopup& result = BuildWinPopup(scene, canvas);     // after the in-level screen
//   uiManager.winPopup = &result;
//   RegisterHandGraphic(*AssetLoader::Of(scene));

#include "ui/WinPopup.h"

#include "platform/Prefab.h"
#include "platform/Scene.h"
#include "platform/Transform.h"
#include "platform/anim/SkeletonGraphic.h"

#include <vector>

namespace rg::platform {
class AssetLoader;
}

namespace rg {

struct WinPopupLayout {
    // Bands 0 to 4 and the exact end point (band 5).
    std::vector<int> coinRates{2, 3, 5, 3, 2, 2};
    float delayNothankButton = 2.0f;
    float triangleMoveDur = 1.0f;
    float scaleWidth = 820;
};

WinPopup& BuildWinPopup(platform::Scene& scene, platform::Transform& canvas, const WinPopupLayout& layout = {});

// The hand that points at the free reward: a tapping glove, its fingertip at the root's pivot.
platform::Prefab<platform::SkeletonGraphic> HandGraphicPrefab();
// Stores the template under "HandGraphic".
void RegisterHandGraphic(platform::AssetLoader& loader);

}  // namespace rg
