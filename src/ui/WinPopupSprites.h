#pragma once
// The flat sprites of the result screen and the revival offer: the halo's sunburst, the video
// badge on reward buttons, the multiplier's pointer, the replay arrow, the broken heart of the
// lose layout and the revival ring. Register() adds them to the SpriteLibrary once; the
// builders call it.

namespace rg {

struct WinPopupSprites {
    static constexpr const char* Halo = "WinHalo";
    static constexpr const char* VideoBadge = "WinVideoBadge";
    static constexpr const char* Pointer = "WinPointer";
    static constexpr const char* Replay = "WinReplay";
    static constexpr const char* BrokenHeart = "LoseBrokenHeart";
    static constexpr const char* Ring = "RevivalRing";

    static void Register();
};

}  // namespace rg
