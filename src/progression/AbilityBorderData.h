#pragma once
// The frames that tell an ability's gen at a glance: one frame sprite per gen, at the index of
// the gen's value. The choice screen's columns and the pause screen's list frame every icon with
// the sprite of its gen. Default() registers the game's own frames (flat, one colour per gen,
// "AbilityBorder_<Gen>" in the sprite library) and returns them.
//
//   AbilityBorderData borders = AbilityBorderData::Default();
//   frame.SetSprite(borders.BorderFor(AbilityGenType::Healths));

#include "progression/AbilityType.h"

#include "platform/Math.h"
#include "platform/ui/Sprite.h"

#include <vector>

namespace rg {

struct AbilityBorderData {
    std::vector<platform::SpriteRef> borderSprites;  // by AbilityGenType value

    // The frame of `gen`; null, with an error line naming the gen, when there is none.
    platform::SpriteRef BorderFor(AbilityGenType gen) const;

    // The game's frames, registered in the sprite library on first use.
    static AbilityBorderData Default();
    // The main colour of a gen's frame, for whatever else is tinted by gen (name plates, glows).
    static platform::Color GenColor(AbilityGenType gen);
};

}  // namespace rg
