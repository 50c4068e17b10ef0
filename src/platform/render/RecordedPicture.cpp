/*
 * Measures a painter's local axes on screen, with its position subtracted out, and compares two
 * such measurements.
 */
#include "platform/render/RecordedPicture.h"

#include <algorithm>
#include <cmath>

namespace rg::platform {

PaintAxes PaintAxes::Of(const WorldPainter& painter) {
    const Vector2 origin = painter.ToScreen({0, 0});
    return {painter.ToScreen({1, 0}) - origin, painter.ToScreen({0, 1}) - origin};
}

bool PaintAxes::Near(const PaintAxes& other) const {
    auto same = [](Vector2 a, Vector2 b) {
        // Relative above 1, absolute below: a component of 200 allows 0.02, one of 0.5 allows
        // 0.0001.
        const float tolerance = 1e-4f * std::max({1.0f, std::fabs(a.x), std::fabs(a.y)});
        return std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance;
    };
    return same(x, other.x) && same(y, other.y);
}

}  // namespace rg::platform
