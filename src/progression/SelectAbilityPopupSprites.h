#pragma once
// The flat art of the ability choice screen, a slot machine: the cabinet, the marquee plate that
// carries the title, the reel strip behind each icon, the glass over a reel window (darker toward
// the top and bottom, as a turning drum), the name plate and the glow behind an armed button.
// Register() adds them to the SpriteLibrary once; the builders call it.

namespace rg {

struct SelectAbilityPopupSprites {
    static constexpr const char* Cabinet = "SlotCabinet";
    static constexpr const char* Marquee = "SlotMarquee";
    static constexpr const char* ReelStrip = "SlotReelStrip";
    static constexpr const char* ReelGlass = "SlotReelGlass";
    static constexpr const char* NamePlate = "SlotNamePlate";
    static constexpr const char* Glow = "SlotGlow";
    static constexpr const char* Tray = "SlotTray";
    static constexpr const char* ListSlot = "AbilityListSlot";

    static void Register();
};

}  // namespace rg
