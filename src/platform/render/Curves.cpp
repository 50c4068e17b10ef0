/*
 * Works out how finely a curve must be cut for its size on screen and computes the points along
 * it. Segments gives the piece count, which callers pass to the point functions as `n`;
 * RoundedRectOutline does both steps for its four corners.
 */
#include "platform/render/Curves.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace rg::platform::curves {

int Segments(float radius, float sweepDegrees) {
    const float turn = std::abs(sweepDegrees) / 360.0f;
    if (!(turn > 0)) return 1;
    float perTurn = kMinPerTurn;
    if (radius > kTolerance) {  // false for NaN
        // The chord over angle t lies r * (1 - cos(t / 2)) inside the circle.
        const float step = 2 * std::acos(1 - kTolerance / radius);
        // For radius 100 the step is about 0.2 radians, or 31.4 pieces a turn: 32 for a full
        // circle and 8 for a quarter.
        perTurn = std::clamp(2 * std::numbers::pi_v<float> / step, static_cast<float>(kMinPerTurn),
                             static_cast<float>(kMaxPerTurn));
    }
    // The small subtraction keeps rounding noise just above a whole number from adding a piece.
    return std::max(1, static_cast<int>(std::ceil(perTurn * std::min(turn, 1.0f) - 1e-3f)));
}

Vector2 EllipsePoint(Vector2 center, Vector2 radii, int i, int n) {
    const float a = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(n);
    return {center.x + std::cos(a) * radii.x, center.y + std::sin(a) * radii.y};
}

Vector2 ArcPoint(Vector2 center, float radius, float startDegrees, float sweepDegrees, int i, int n) {
    const float a = (startDegrees + sweepDegrees * static_cast<float>(i) / static_cast<float>(n)) * math::Deg2Rad;
    return {center.x + std::cos(a) * radius, center.y + std::sin(a) * radius};
}

RoundedRectOutline::RoundedRectOutline(const Rect& r, float radius, float pixelsPerUnit)
    : centers_{{r.Right() - radius, r.y + radius},
               {r.Right() - radius, r.Bottom() - radius},
               {r.x + radius, r.Bottom() - radius},
               {r.x + radius, r.y + radius}},
      radius_(radius),
      perCorner_(Segments(radius * pixelsPerUnit, 90)) {}

Vector2 RoundedRectOutline::operator()(std::size_t k) const {
    const auto points = static_cast<std::size_t>(perCorner_ + 1);
    // Each corner owns perCorner_ + 1 points, both ends included. With 8 pieces, k = 9 is corner 1
    // at step 0, angle 0. `k` must stay below Count(), or the index runs past centers_.
    const std::size_t corner = k / points;
    const float step = static_cast<float>(k % points) / static_cast<float>(perCorner_);
    const float a = (-90.0f + 90.0f * (static_cast<float>(corner) + step)) * math::Deg2Rad;
    return {centers_[corner].x + std::cos(a) * radius_, centers_[corner].y + std::sin(a) * radius_};
}

}  // namespace rg::platform::curves
