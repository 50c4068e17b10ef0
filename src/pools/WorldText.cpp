/*
 * Draws a world label in local units from text that is laid out in screen pixels. Draw gets the
 * parsed runs from Runs, has them laid out into a buffer it reuses, then divides each measure by
 * the pixel scale and paints shadow, rim and glyphs back to front, with icons going through a UI
 * painter. The parse is kept until the text changes, while the layout is done on each Draw that
 * shows something. The alpha that DOFade moves is read by Draw and scales every layer.
 */
#include "pools/WorldText.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/ui/Affine2D.h"
#include "platform/ui/UiPainter.h"

#include <algorithm>

namespace rg {

using platform::Color;
using platform::RichTextRun;
using platform::Vector2;

const std::vector<RichTextRun>& WorldText::Runs() {
    // `text` is public and can be assigned at any time, so a change is found by comparing it with
    // the copy from the last parse. A bad icon is therefore logged once per parse, not once per
    // frame.
    if (!parsed_ || parsedText_ != text) {
        parsedText_ = text;
        parsed_ = true;
        runs_ = platform::ParseRichText(text);
        for (const RichTextRun& run : runs_) {
            if (run.kind == RichTextRun::Kind::Icon && !platform::IconSprite(run.icon)) {
                platform::Log::Warningf("WorldText on '{}': <sprite={}> names no icon (0 and 1 are the coin, "
                                        "2 the egg); left blank",
                                        gameObject().Name(), run.icon);
            }
        }
    }
    return runs_;
}

void WorldText::Draw(platform::WorldPainter& painter) {
    const float alpha = platform::math::Clamp01(color.a);
    const float pixelScale = painter.PixelScale();
    // The pixel scale is a divisor further down, so a label scaled to almost nothing must leave
    // here.
    if (text.empty() || fontSize <= 0 || alpha <= 0 || pixelScale < 1e-4f) return;

    // Laid out in screen pixels, so the font's measures apply, then mapped back to local units.
    const float pixelSize = fontSize * pixelScale;
    platform::LayoutRichText(Runs(), pixelSize, 0, painter.Metrics(), lines_);
    const auto& lines = lines_;
    const float lineHeight = fontSize * lineSpacing;
    // The block is centred on the object: with fontSize 0.7 and lineSpacing 1.2 a line is 0.84
    // high, so two lines have top 0.84 and centres at 0.42 and -0.42.
    const float top = lineHeight * static_cast<float>(lines.size()) / 2;

    // Icons are sprites, which draw through a UI painter; give it the object's local-to-screen map.
    const Vector2 origin = painter.ToScreen({0, 0});
    // Subtracting the origin leaves the two axis directions, which carry the object's scale and
    // rotation to the icons.
    const platform::Affine2D toScreen{origin, painter.ToScreen({1, 0}) - origin, painter.ToScreen({0, 1}) - origin};
    platform::UiPainter icons(painter.List(), painter.Metrics(), toScreen, Color{1, 1, 1, alpha});

    Color tint = color;
    tint.a = alpha;
    Color shadow = shadowColor;
    shadow.a = platform::math::Clamp01(shadowColor.a) * alpha;
    const Vector2 shadowOffset{fontSize * 0.05f, -fontSize * 0.05f};
    Color rim = outlineColor;
    rim.a = platform::math::Clamp01(outlineColor.a) * alpha;
    // Eight copies around the glyph make the rim; the diagonal ones sit on the circle.
    const float r = fontSize * std::max(outlineWidth, 0.0f), d = r * 0.7071f;
    const Vector2 rimOffsets[] = {{r, 0}, {-r, 0}, {0, r}, {0, -r}, {d, d}, {-d, d}, {d, -d}, {-d, -d}};
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const platform::TextLayoutLine& line = lines[i];
        const float centerY = top - lineHeight * (static_cast<float>(i) + 0.5f);
        const float width = line.width / pixelScale;
        float startX = -width / 2;
        if (alignment == platform::TextAlign::Left) startX = 0;
        if (alignment == platform::TextAlign::Right) startX = -width;
        for (const platform::TextLayoutItem& item : line.items) {
            if (item.kind == RichTextRun::Kind::Text) {
                // The layout has already placed each item on its line, so pieces are drawn
                // left-aligned from their own x; applying `alignment` here too would shift them
                // twice.
                const Vector2 at{startX + item.x / pixelScale, centerY};
                if (shadow.a > 0) painter.Text(item.text, at + shadowOffset, fontSize, shadow, platform::TextAlign::Left);
                if (rim.a > 0 && r > 0) {
                    for (const Vector2 offset : rimOffsets) {
                        painter.Text(item.text, at + offset, fontSize, rim, platform::TextAlign::Left);
                    }
                }
                painter.Text(item.text, at, fontSize, tint, platform::TextAlign::Left);
                continue;
            }
            platform::SpriteRef icon = platform::IconSprite(item.icon);
            if (!icon || !icon->draw) continue;
            const float side = fontSize * 0.95f;
            const Vector2 native = icon->nativeSize;
            // The longer side becomes 0.95 font sizes and the proportions stay: at fontSize 1 a 64
            // x 32 sprite draws 0.95 x 0.475. A sprite without a native size gets a square.
            const float fit = native.x > 0 && native.y > 0 ? side / std::max(native.x, native.y) : 0;
            const Vector2 size = fit > 0 ? native * fit : Vector2{side, side};
            const float cx = startX + (item.x + item.width / 2) / pixelScale;
            icon->draw(icons, {cx - size.x / 2, centerY - size.y / 2, size.x, size.y});
        }
    }
}

void WorldText::SetReadable() {
    outlineColor.a = 0.9f;
    shadowColor.a = 0.6f;
}

platform::Prefab<WorldText> WorldText::Template(std::string name, float fontSize) {
    // Name and size are captured by value, since the prefab builds its objects after Template has
    // returned.
    return platform::Prefab<WorldText>(
        name, [name, fontSize](platform::Scene& scene, platform::Transform* parent) -> WorldText& {
            WorldText& label = scene.CreateObject(name, parent).AddComponent<WorldText>();
            label.fontSize = fontSize;
            label.SetReadable();
            return label;
        });
}

// The tween holds the label by reference and must not outlive it; as the label is its target,
// StopMotion can end it.
platform::Tween DOFade(platform::TweenManager& tweens, WorldText& label, float alpha, float duration) {
    return tweens.To<float>(
        &label, [&label] { return label.color.a; }, [&label](float a) { label.color.a = a; }, alpha, duration);
}

}  // namespace rg
