/*
 * Paints a translucent cover with a round hole that follows the parent node. Populate first finds
 * the circle in its own local units, then covers the rectangle in three zones: a frame outside the
 * circle's bounding square, the corners between square and circle, and graded rings inside the
 * rim. The zones meet without overlapping, since a translucent colour laid down twice would show
 * as a darker patch.
 */
#include "ui/TutorialDim.h"

#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiPainter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace rg {

using platform::Color;
using platform::Rect;
using platform::Vector2;

void TutorialDim::Awake() {
    Graphic::Awake();
    raycastTarget = false;
}

void TutorialDim::Populate(platform::UiPainter& painter) {
    const Rect area = rectTransform().LocalRect();
    Vector2 center = area.Center();
    // Without a parent the radius stays 0 and the whole area is dimmed.
    float radius = 0;
    if (platform::Transform* parent = transform().Parent()) {
        platform::RectTransform& spot = platform::RectTransform::Of(parent->gameObject());
        // If the screen point cannot be converted, the circle stays at the middle of the area.
        if (auto local = rectTransform().ScreenToLocal(spot.ScreenPosition())) center = *local;
        // The spotlight's width in this node's units (both share the screen scale).
        const float scale = painter.PixelScale();
        // Half the width in pixels, brought back to local units: 900 pixels at a scale of 2 give a
        // radius of 225.
        radius = scale > 0 ? spot.ScreenRect().width * 0.5f / scale : 0;
    }
    // Covers the start of the opening, when the spotlight has no size yet.
    if (radius <= 0.5f) {
        painter.FillRect(area, dimColor);
        return;
    }
    const float left = area.x, bottom = area.y, right = area.x + area.width, topEdge = area.y + area.height;
    // Clamped so that a circle reaching past the area gives frame strips of zero size, not
    // negative ones.
    const float sqL = std::clamp(center.x - radius, left, right), sqR = std::clamp(center.x + radius, left, right);
    const float sqB = std::clamp(center.y - radius, bottom, topEdge), sqT = std::clamp(center.y + radius, bottom, topEdge);
    // Frame around the circle's square.
    painter.FillRect({left, bottom, right - left, sqB - bottom}, dimColor);
    painter.FillRect({left, sqT, right - left, topEdge - sqT}, dimColor);
    painter.FillRect({left, sqB, sqL - left, sqT - sqB}, dimColor);
    painter.FillRect({sqR, sqB, right - sqR, sqT - sqB}, dimColor);

    // Inside the square, outside the circle: quads from the rim out to the square's sides, each
    // side cut in segments so every quad stays convex.
    constexpr int kPerSide = 12;
    const float pi = std::numbers::pi_v<float>;
    for (int side = 0; side < 4; ++side) {
        // Starting at 45 degrees puts the square's corners on segment ends, so no quad bends
        // around a corner. Side 0 runs from 45 to 135 degrees, the top, in steps of 7.5.
        const float start = pi / 4 + side * pi / 2;  // from one corner to the next
        for (int i = 0; i < kPerSide; ++i) {
            const float a0 = start + (pi / 2) * static_cast<float>(i) / kPerSide;
            const float a1 = start + (pi / 2) * static_cast<float>(i + 1) / kPerSide;
            auto onSquare = [&](float a) {
                const Vector2 d{std::cos(a), std::sin(a)};
                // Stretches the ray until its longer component equals the radius: at 90 degrees
                // the reach is the radius, at 45 degrees about 1.41 times it, which is the corner.
                const float reach = radius / std::max(std::abs(d.x), std::abs(d.y));
                Vector2 p{center.x + d.x * reach, center.y + d.y * reach};
                p.x = std::clamp(p.x, sqL, sqR);
                p.y = std::clamp(p.y, sqB, sqT);
                return p;
            };
            auto onRim = [&](float a) { return Vector2{center.x + std::cos(a) * radius, center.y + std::sin(a) * radius}; };
            const std::array<Vector2, 4> quad{onRim(a0), onRim(a1), onSquare(a1), onSquare(a0)};
            painter.FillConvex(quad, dimColor);
        }
    }
    // The soft rim: rings getting lighter toward the centre.
    const int steps = std::max(1, softSteps);
    // With a radius of 225 and softEdge 0.22 the fade starts at 175.5, and six rings of 8.25 units
    // fill the rest.
    const float inner = radius * (1 - std::clamp(softEdge, 0.0f, 1.0f));
    for (int k = 0; k < steps; ++k) {
        const float r0 = inner + (radius - inner) * static_cast<float>(k) / steps;
        const float r1 = inner + (radius - inner) * static_cast<float>(k + 1) / steps;
        Color ring = dimColor;
        // Each ring takes the alpha at its middle: of 0.72, the innermost of six gets 0.06 and the
        // outermost 0.66.
        ring.a = dimColor.a * (static_cast<float>(k) + 0.5f) / static_cast<float>(steps);
        painter.FillRing(center, r0, r1, ring);
    }
}

}  // namespace rg
