#pragma once
// The sprites by name. The engine registers a small set of flat procedural sprites (panels,
// buttons, circles, the coin and the egg, the joystick's ring and knob, arrows and icons); the
// game registers its own with Register. Names are case-sensitive.
//
//   image.SetSprite("PillButton");
//   SpriteLibrary::Register({"Shield", {96, 96}, [](UiPainter& p, const Rect& r) { ... }});

#include "platform/ui/Sprite.h"

#include <string>
#include <string_view>
#include <vector>

namespace rg::platform {

class SpriteLibrary {
public:
    // The sprite called `name`, or null.
    static SpriteRef Find(std::string_view name);
    // Adds a sprite, replacing one of the same name (images that hold the old one keep it).
    static void Register(Sprite sprite);
    static std::vector<std::string> Names();

    // The flat palette the built-in sprites share, for game sprites that should match.
    struct Palette {
        static constexpr Color Ink = Color::Hex(0x2B2D42);
        static constexpr Color Shade = Color{0, 0, 0, 0.18f};
        static constexpr Color Shine = Color{1, 1, 1, 0.35f};
        static constexpr Color Gold = Color::Hex(0xFFC93C);
        static constexpr Color GoldDark = Color::Hex(0xE09B1E);
        static constexpr Color GoldLight = Color::Hex(0xFFE38A);
        static constexpr Color Cream = Color::Hex(0xFFF4DC);
        static constexpr Color CreamDark = Color::Hex(0xEBD3A8);
        static constexpr Color Speckle = Color::Hex(0xE8A25A);
    };
};

}  // namespace rg::platform
