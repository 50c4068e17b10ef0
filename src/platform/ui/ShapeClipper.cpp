/*
 * Describes a clip shape as a union of convex regions, each the intersection of its half-planes,
 * and cuts polygons down to it. The factories clear `everything_` and then add regions, so a
 * clipper with the flag cleared and no regions keeps nothing. Clip cuts the polygon by each region
 * separately, while Keeps puts a single point to the same half-plane test.
 */
#include "platform/ui/ShapeClipper.h"

#include <algorithm>
#include <cmath>

namespace rg::platform {
namespace {

// Positive on the side the normal points to and zero on the line itself, which counts as kept.
float Side(Vector2 p, Vector2 point, Vector2 normal) {
    return (p.x - point.x) * normal.x + (p.y - point.y) * normal.y;
}

// Sutherland-Hodgman against one half-plane; a convex polygon stays convex.
std::vector<Vector2> ClipByHalfPlane(const std::vector<Vector2>& polygon, Vector2 point, Vector2 normal) {
    std::vector<Vector2> out;
    if (polygon.empty()) return out;
    // A line crosses a convex outline at most twice, so a cut adds at most two points.
    out.reserve(polygon.size() + 2);
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        Vector2 a = polygon[i];
        Vector2 b = polygon[(i + 1) % polygon.size()];
        float sa = Side(a, point, normal), sb = Side(b, point, normal);
        if (sa >= 0) out.push_back(a);
        if ((sa >= 0) != (sb >= 0)) {
            // The ends lie on different sides, so the divisor cannot be zero. With sa = 3 and sb =
            // -1, t is 0.75, three quarters of the way from a to b.
            float t = sa / (sa - sb);
            out.push_back(Vector2::Lerp(a, b, t));
        }
    }
    return out;
}

Vector2 Direction(float degrees) {
    float r = degrees * math::Deg2Rad;
    return {std::cos(r), std::sin(r)};
}

}  // namespace

ShapeClipper::ShapeClipper() = default;

ShapeClipper ShapeClipper::Horizontal(float minX, float maxX) {
    ShapeClipper c;
    c.everything_ = false;
    // The normals point into the band; y is 0 because a horizontal normal ignores it. An empty or
    // reversed band adds no region.
    if (maxX > minX) c.regions_.push_back({{{minX, 0}, {1, 0}}, {{maxX, 0}, {-1, 0}}});
    return c;
}

ShapeClipper ShapeClipper::Radial(Vector2 center, float originDegrees, float fraction, bool clockwise) {
    ShapeClipper c;
    fraction = math::Clamp01(fraction);
    if (fraction >= 1.0f) return c;
    c.everything_ = false;
    if (fraction <= 0.0f) return c;
    // With an origin of 90 and a fraction of 0.25 the sweep is 90 degrees: clockwise keeps 0 to
    // 90, counter-clockwise 90 to 180.
    const float sweep = fraction * 360.0f;
    // The kept sector as a counter-clockwise interval [from, from + sweep].
    const float from = clockwise ? originDegrees - sweep : originDegrees;
    // Two half-planes cannot describe a sector beyond half a turn, so it is split into wedges of
    // at most about 90 degrees. A sweep of 200 gives ceil(2.22) = 3 wedges.
    const int wedges = std::max(1, static_cast<int>(std::ceil(sweep / 90.0f)));
    for (int i = 0; i < wedges; ++i) {
        float a0 = from + sweep * static_cast<float>(i) / static_cast<float>(wedges);
        float a1 = from + sweep * static_cast<float>(i + 1) / static_cast<float>(wedges);
        Vector2 d0 = Direction(a0), d1 = Direction(a1);
        // Left of the first ray and right of the second: a convex wedge up to half a turn.
        c.regions_.push_back({{center, {-d0.y, d0.x}}, {center, {d1.y, -d1.x}}});
    }
    return c;
}

void ShapeClipper::Clip(std::span<const Vector2> polygon, std::vector<std::vector<Vector2>>& out) const {
    if (polygon.size() < 3) return;
    if (everything_) {
        out.emplace_back(polygon.begin(), polygon.end());
        return;
    }
    for (const Region& region : regions_) {
        // Each region starts again from the whole polygon, because regions add up; cutting on from
        // the last piece would intersect them instead.
        std::vector<Vector2> piece(polygon.begin(), polygon.end());
        for (const HalfPlane& h : region) {
            piece = ClipByHalfPlane(piece, h.point, h.normal);
            if (piece.size() < 3) break;
        }
        if (piece.size() >= 3) out.push_back(std::move(piece));
    }
}

bool ShapeClipper::Keeps(Vector2 p) const {
    if (everything_) return true;
    for (const Region& region : regions_) {
        bool inside = std::all_of(region.begin(), region.end(),
                                  [&](const HalfPlane& h) { return Side(p, h.point, h.normal) >= 0; });
        if (inside) return true;
    }
    return false;
}

}  // namespace rg::platform
