#pragma once
// The flat sprites of the checkpoint's gift screen: the two gift cards (a coloured frame with a
// cream window and a ribbon strip, one colour per gen), the bow tied on top of a card, the light
// burst behind a card's icon and the advertisement mark (a small screen with a play sign).
// Register() adds them to the SpriteLibrary once; the builder calls it.

#include "platform/Math.h"

namespace rg {

struct AbilityGiftSprites {
    static constexpr const char* BoostsCard = "GiftCardBoosts";
    static constexpr const char* HealthsCard = "GiftCardHealths";
    static constexpr const char* Bow = "GiftBow";
    static constexpr const char* Glow = "GiftGlow";
    static constexpr const char* AdMark = "GiftAdMark";

    static constexpr platform::Color BoostsFace = platform::Color::Hex(0x3A86FF);
    static constexpr platform::Color BoostsShade = platform::Color::Hex(0x2A64C4);
    static constexpr platform::Color HealthsFace = platform::Color::Hex(0xEF6F6C);
    static constexpr platform::Color HealthsShade = platform::Color::Hex(0xC94F4C);

    static void Register();
};

}  // namespace rg
