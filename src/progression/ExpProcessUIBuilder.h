#pragma once
// Builds the experience bar of the in-level screen: a dark rounded track, the glowing fill
// (ExpProcessUI.expFillImg, filled from the left) and a gold level badge at the left end holding
// the "Lv.N" label (ExpProcessUI.levelText). The bar is made centred on `parent`; whoever places
// it sets its anchors and position afterwards. Registers its sprites on first use.
//
//   ExpProcessUI& bar = ExpProcessUIBuilder::Build(scene, hud.transform(), {900, 56});
//   auto& rect = platform::RectTransform::Of(bar.gameObject());
//   rect.anchorMin = rect.anchorMax = {0.5f, 1};
//   rect.SetAnchoredPosition({0, -230});
//   hud.expProcessUi = &bar;

#include "progression/ExpProcessUI.h"

#include "platform/Math.h"
#include "platform/Scene.h"

namespace rg {

struct ExpProcessUIBuilder {
    static constexpr const char* kFrameSprite = "ExpBarFrame";
    static constexpr const char* kFillSprite = "ExpBarFill";
    static constexpr const char* kBadgeSprite = "ExpLevelBadge";

    // `size` is the bar's rectangle in canvas units; the badge is 2.1 times its height across
    // and stands out above and below it.
    static ExpProcessUI& Build(platform::Scene& scene, platform::Transform& parent,
                               platform::Vector2 size = {900, 56});
    static void RegisterSprites();
};

}  // namespace rg
