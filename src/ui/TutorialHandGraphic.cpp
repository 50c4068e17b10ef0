/*
 * Draws a hand from rounded rectangles and ellipses around the pivot, posed by the skeleton's
 * animation time. Populate turns that time into a press amount, and two small helpers apply it to
 * the shapes' positions and sizes, so the hand moves as one piece. Paint order matters: each
 * outline is a larger shape laid under its fill, and later parts cover earlier ones.
 */
#include "ui/TutorialHandGraphic.h"

#include "platform/anim/SkeletonGraphic.h"
#include "platform/ui/UiPainter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace rg {

using platform::Color;
using platform::Rect;
using platform::Vector2;

void TutorialHandGraphic::Awake() {
    Graphic::Awake();
    raycastTarget = false;
}

void TutorialHandGraphic::Populate(platform::UiPainter& painter) {
    // Press progress 0..1..0 over "Touch"; 0 otherwise.
    float press = 0;
    if (skeleton && skeleton->AnimationName() == "Touch") {
        float length = 0;
        if (const auto& data = skeleton->skeletonData())
            if (const auto* anim = data->FindAnimation("Touch")) length = anim->length;
        // An unknown or zero length counts as finished, which avoids a division by zero and gives
        // no ripple.
        const float t = length > 0 ? std::clamp(skeleton->AnimationTime() / length, 0.0f, 1.0f) : 1.0f;
        // Half a sine wave: 0 at the start, 1 halfway and back to about 0 at the end.
        press = std::sin(t * std::numbers::pi_v<float>);
        if (t < 1) {
            Color wave = ripple;
            wave.a *= 1 - t;
            // The ring grows from 20 to 90 units as it fades; halfway its inner radius is 55 and
            // its alpha 0.4.
            const float r = 20 + 70 * t;
            painter.FillRing({0, 0}, r, r + 8, wave);
        }
    }
    const float dip = 14 * press;  // the hand pushes in toward the tip
    const float scale = 1 - 0.08f * press;
    // At full press a point is raised by 14 and then scaled by 0.92 toward the pivot.
    auto at = [&](float x, float y) { return Vector2{x * scale, (y + dip) * scale}; };
    auto rect = [&](float x, float y, float w, float h) {
        const Vector2 p = at(x, y);
        return Rect{p.x, p.y, w * scale, h * scale};
    };
    const float o = 5;  // outline width
    // Index finger, tip at the pivot.
    painter.FillRoundedRect(rect(-22 - o, -120 - o, 44 + 2 * o, 120 + 2 * o), 22 + o, outline);
    painter.FillRoundedRect(rect(-22, -120, 44, 120), 22, skin);
    // Palm and folded fingers.
    painter.FillRoundedRect(rect(-30 - o, -250 - o, 140 + 2 * o, 150 + 2 * o), 40 + o, outline);
    painter.FillRoundedRect(rect(-30, -250, 140, 150), 40, skin);
    for (int i = 0; i < 3; ++i) {
        // Three fingers 24 wide at x 28, 55 and 82 leave gaps of 3 and end at 106, inside the
        // palm's edge at 110.
        const float x = 28 + 27 * static_cast<float>(i);
        painter.FillRoundedRect(rect(x, -135, 24, 40), 12, Color::Lerp(skin, outline, 0.25f));
    }
    // Thumb along the left of the palm.
    painter.FillEllipse(at(-44, -175), Vector2{32 + o, 52 + o} * scale, outline);
    painter.FillEllipse(at(-44, -175), Vector2{32, 52} * scale, skin);
    // Cuff.
    painter.FillRoundedRect(rect(-34 - o, -300 - o, 148 + 2 * o, 58 + 2 * o), 14, outline);
    painter.FillRoundedRect(rect(-34, -300, 148, 58), 12, Color{0.25f, 0.55f, 0.95f, 1});
}

}  // namespace rg
