#pragma once
// The markup of text labels and its layout, as pure functions. The markup is UTF-8 text with
// inline icons written `<sprite=N>` (0 and 1 the coin, 2 the egg) and line breaks written '\n';
// anything else, malformed tags included, is plain text. Layout places the runs on lines of a
// given font size, wrapping at spaces and around CJK characters when a width is given, and
// measures text with the renderer's TextMetrics.
//
//   ParseRichText("+5<sprite=0>") -> {Text "+5"}, {Icon 0}

#include "platform/ui/Sprite.h"

#include <string>
#include <string_view>
#include <vector>

namespace rg::platform {

class TextMetrics;

struct RichTextRun {
    enum class Kind { Text, Icon, LineBreak };
    Kind kind = Kind::Text;
    std::string text;  // Text runs
    int icon = -1;     // Icon runs: the N of <sprite=N>

    bool operator==(const RichTextRun&) const = default;
};

std::vector<RichTextRun> ParseRichText(std::string_view markup);

// The sprite of icon N: 0 and 1 the coin, 2 the egg; null for any other N.
SpriteRef IconSprite(int index);

// An icon takes this many font sizes of the line.
inline constexpr float kIconAdvance = 1.1f;

struct TextLayoutItem {
    RichTextRun::Kind kind = RichTextRun::Kind::Text;
    std::string text;
    int icon = -1;
    float x = 0;  // from the line's left end
    float width = 0;
};

struct TextLayoutLine {
    std::vector<TextLayoutItem> items;
    float width = 0;
};

// Lines of `fontSize`-high text; `maxWidth` <= 0 means no wrapping. Always at least one line.
std::vector<TextLayoutLine> LayoutRichText(const std::vector<RichTextRun>& runs, float fontSize, float maxWidth,
                                           const TextMetrics& metrics);
// The same into `lines`, reusing the room it has (for text laid out every frame).
void LayoutRichText(const std::vector<RichTextRun>& runs, float fontSize, float maxWidth, const TextMetrics& metrics,
                    std::vector<TextLayoutLine>& lines);

}  // namespace rg::platform
