/*
 * Turns a label's markup into positioned lines and draws them through a painter. Data goes from
 * text to runs to lines, and both steps are cached in mutable fields. Populate and PreferredSize
 * share the one line cache, so measuring without wrapping can replace the wrapped lines, and the
 * next draw then lays them out again.
 */
#include "platform/ui/Text.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiPainter.h"

#include <algorithm>

namespace rg::platform {

const std::vector<RichTextRun>& Text::Runs() const {
    if (!parsed_ || parsedText_ != text) {
        parsedText_ = text;
        parsed_ = true;
        laidOut_ = false;
        runs_ = ParseRichText(text);
        for (const RichTextRun& run : runs_) {
            if (run.kind == RichTextRun::Kind::Icon && !IconSprite(run.icon)) {
                Log::Warningf("Text on '{}': <sprite={}> names no icon (0 and 1 are the coin, 2 the egg); "
                              "left blank",
                              gameObject().Name(), run.icon);
            }
        }
    }
    return runs_;
}

const std::vector<TextLayoutLine>& Text::Layout(const TextMetrics& metrics, float maxWidth) const {
    // Runs has to come first: it clears laidOut_ when the text has changed, and the test below
    // relies on that because it never compares the text itself.
    const auto& runs = Runs();
    if (!laidOut_ || layoutSize_ != fontSize || layoutWidth_ != maxWidth || layoutMetrics_ != &metrics) {
        lines_ = LayoutRichText(runs, fontSize, maxWidth, metrics);
        laidOut_ = true;
        layoutSize_ = fontSize;
        layoutWidth_ = maxWidth;
        layoutMetrics_ = &metrics;
    }
    return lines_;
}

Vector2 Text::PreferredSize(const TextMetrics& metrics) const {
    const auto& lines = Layout(metrics, 0);
    float width = 0;
    for (const auto& line : lines) width = std::max(width, line.width);
    return {width, static_cast<float>(lines.size()) * fontSize * lineSpacing};
}

void Text::Populate(UiPainter& painter) {
    if (text.empty() || fontSize <= 0) return;
    const Rect r = rectTransform().LocalRect();
    const auto& lines = Layout(painter.Metrics(), wordWrap ? r.width : 0);
    const float lineHeight = fontSize * lineSpacing;
    const float block = lineHeight * static_cast<float>(lines.size());
    // Local y points up: the block's top edge.
    float top = r.Center().y + block / 2;
    // With y pointing up, Bottom() is the rectangle's upper edge and r.y its lower one.
    if (verticalAlignment == TextVerticalAlign::Top) top = r.Bottom();
    if (verticalAlignment == TextVerticalAlign::Bottom) top = r.y + block;

    const Color tint = painter.Tint();
    const Color white{1, 1, 1, 1};
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const TextLayoutLine& line = lines[i];
        // Half a line below each line's upper edge: with fontSize 50 and lineSpacing 1.2 a line is
        // 60 high, so two lines centred on 0 have top 60 and sit at 30 and -30.
        const float centerY = top - lineHeight * (static_cast<float>(i) + 0.5f);
        float startX = r.x;
        if (alignment == TextAlign::Center) startX = r.Center().x - line.width / 2;
        if (alignment == TextAlign::Right) startX = r.Right() - line.width;
        for (const TextLayoutItem& item : line.items) {
            if (item.kind == RichTextRun::Kind::Text) {
                // White, because the painter multiplies by its tint and that already carries the
                // label's colour.
                painter.Text(item.text, {startX + item.x, centerY}, fontSize, white, TextAlign::Left);
                continue;
            }
            SpriteRef icon = IconSprite(item.icon);
            if (!icon || !icon->draw) continue;
            // Icons keep their own colours and take only the label's alpha.
            const float side = fontSize * 0.95f;
            const Vector2 native = icon->nativeSize;
            // Fits the longer side and keeps the proportions: at fontSize 100 a 190 x 95 sprite
            // gets 0.5 and is drawn 95 x 47.5. Without a native size the icon becomes a square.
            const float fit = native.x > 0 && native.y > 0 ? side / std::max(native.x, native.y) : 0;
            const Vector2 size = fit > 0 ? native * fit : Vector2{side, side};
            const float cx = startX + item.x + item.width / 2;
            painter.SetTint({1, 1, 1, tint.a});
            icon->draw(painter, {cx - size.x / 2, centerY - size.y / 2, size.x, size.y});
            // Restored so that text after the icon gets the label's colour again.
            painter.SetTint(tint);
        }
    }
}

}  // namespace rg::platform
