#pragma once
// Builds the checkpoint's gift screen in the game's flat style: a dim backdrop that takes the
// touches, the title on a ribbon, the two gift cards side by side (Boosts on the left, Healths on
// the right; each a wrapped card with its bow, a light behind the icon, the name and the take
// button showing the price or the advertisement mark) and the next button below. The screen is
// added as the last child of `canvas`, stretched over it and switched off.
//
//   uiManager.abilityGiftEndCheckpoint = &BuildAbilityGiftEndCheckpoint(scene, canvas, {150, 100});

#include "progression/AbilityGiftEndCheckpoint.h"

#include "platform/Scene.h"
#include "platform/Transform.h"

#include <vector>

namespace rg {

// The gift screen's designer numbers.
struct GiftNumbers {
    int boostsPrice = 150;   // coins for the left card
    int healthsPrice = 100;  // coins for the right card
    // One price per level (level 1 first) when the prices should follow the purse; empty: the
    // single price at every level.
    std::vector<int> boostsPriceByLevel;
    std::vector<int> healthsPriceByLevel;
};

AbilityGiftEndCheckpoint& BuildAbilityGiftEndCheckpoint(platform::Scene& scene, platform::Transform& canvas,
                                                        const GiftNumbers& numbers = {});

}  // namespace rg
