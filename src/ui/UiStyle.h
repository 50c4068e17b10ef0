#pragma once
// The flat look the game's own dialogs share: ink on white panels, rounded buttons in two
// colours (go on, back out), a dim backdrop behind modal dialogs. Sizes are canvas units of the
// 1080 x 1920 reference.

#include "platform/Math.h"
#include "platform/ui/SpriteLibrary.h"

namespace rg {

struct UiStyle {
    using Color = platform::Color;

    static constexpr Color Ink = platform::SpriteLibrary::Palette::Ink;
    static constexpr Color InkSoft = Color::Hex(0x4A4E69);
    static constexpr Color Panel = Color::Hex(0xFFFFFF);
    static constexpr Color Backdrop = Color{0, 0, 0, 0.55f};
    static constexpr Color Accent = platform::SpriteLibrary::Palette::Gold;
    static constexpr Color ConfirmFace = Color::Hex(0x3DBE8B);
    static constexpr Color CancelFace = Color::Hex(0xEF6F6C);
    static constexpr Color ButtonLabel = Color::Hex(0xFFFFFF);
    static constexpr Color Banner = Color::Hex(0x2B2D42, 0.92f);
    static constexpr Color BannerLabel = platform::SpriteLibrary::Palette::Cream;
    // The barrier only has to take touches; it draws nothing.
    static constexpr Color Barrier = Color{0, 0, 0, 0};

    static constexpr float TitleSize = 64;
    static constexpr float BodySize = 46;
    static constexpr float ButtonLabelSize = 50;
    static constexpr float BannerLabelSize = 46;

    static constexpr platform::Vector2 DialogSize{860, 640};
    static constexpr platform::Vector2 ButtonSize{340, 130};
    static constexpr float ButtonSpacing = 40;
    static constexpr float DialogMargin = 60;
};

}  // namespace rg
