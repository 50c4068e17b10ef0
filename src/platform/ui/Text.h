#pragma once
// A text label: UTF-8 text with inline `<sprite=N>` icons (0 and 1 the coin, 2 the egg) and
// '\n' line breaks, drawn in its colour (alpha fades it, icons included) at `fontSize` canvas
// units per line, aligned left, centre or right and top, middle or bottom in its rectangle, and
// wrapped to the rectangle's width when wordWrap is on. Labels do not receive touches unless
// raycastTarget is turned on, so a label on a button leaves the touch to the button.
//
//   Text& label = go.AddComponent<Text>();
//   label.text = "+5<sprite=0>";
//   label.fontSize = 56;
//   label.alignment = TextAlign::Left;

#include "platform/render/DrawList.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RichText.h"

#include <string>
#include <vector>

namespace rg::platform {

enum class TextVerticalAlign { Top, Middle, Bottom };

class Text : public Graphic {
public:
    std::string text;
    float fontSize = 48;
    TextAlign alignment = TextAlign::Center;
    TextVerticalAlign verticalAlignment = TextVerticalAlign::Middle;
    float lineSpacing = 1.2f;  // line height in font sizes
    bool wordWrap = true;

    Text() { raycastTarget = false; }

    float Alpha() const { return color.a; }
    void SetAlpha(float alpha) { color.a = alpha; }

    // The laid-out lines for a wrapping width (<= 0: none), cached until something changes.
    const std::vector<TextLayoutLine>& Layout(const TextMetrics& metrics, float maxWidth) const;
    // The width of the widest line and the height of all lines, without wrapping.
    Vector2 PreferredSize(const TextMetrics& metrics) const;

    void Populate(UiPainter& painter) override;

private:
    const std::vector<RichTextRun>& Runs() const;

    mutable std::string parsedText_;
    mutable bool parsed_ = false;
    mutable std::vector<RichTextRun> runs_;
    mutable std::vector<TextLayoutLine> lines_;
    mutable bool laidOut_ = false;
    mutable float layoutSize_ = 0, layoutWidth_ = 0;
    mutable const TextMetrics* layoutMetrics_ = nullptr;
};

}  // namespace rg::platform
