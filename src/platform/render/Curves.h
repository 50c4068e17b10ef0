#pragma once
// Round outlines as straight pieces, shared by the painters: how many pieces a curve needs for
// its size on screen, and the points around ellipses, ring sectors and rounded rectangles in
// whatever space a painter works in (it maps and emits them).

#include "platform/Math.h"
#include "platform/render/DrawList.h"
#include "platform/render/Screen.h"

#include <cmath>
#include <cstddef>

namespace rg::platform::curves {

// How far (logical pixels) a chord may fall inside its curve: below what shows at an edge.
inline constexpr float kTolerance = 0.5f;
// A whole turn never has fewer pieces (a dot stays round-ish) nor more (a huge ring is mostly off
// screen).
inline constexpr int kMinPerTurn = 6;
inline constexpr int kMaxPerTurn = 128;

// Pieces for an arc of `radius` logical pixels turning through `sweepDegrees`, so that no chord
// strays more than kTolerance from it; at least one.
int Segments(float radius, float sweepDegrees);

// Point `i` of `n` around an ellipse, from +x through +y.
Vector2 EllipsePoint(Vector2 center, Vector2 radii, int i, int n);

// The point at the `i`-th of `n` equal steps of a sweep from `startDegrees`, on a circle.
Vector2 ArcPoint(Vector2 center, float radius, float startDegrees, float sweepDegrees, int i, int n);

// The outline of a rectangle with round corners, for a fan: `Count()` points, corner by corner.
class RoundedRectOutline {
public:
    // `rect` by its least corner (x, y) and size, `radius` at most half its shorter side;
    // `pixelsPerUnit` is how large a unit of the rectangle's space shows on screen, at most.
    RoundedRectOutline(const Rect& rect, float radius, float pixelsPerUnit);
    float Radius() const { return radius_; }
    std::size_t Count() const { return static_cast<std::size_t>(perCorner_ + 1) * 4; }
    Vector2 operator()(std::size_t k) const;

private:
    Vector2 centers_[4];
    float radius_;
    int perCorner_;
};

// A ring sector of `segments` pieces, from `startDegrees` sweeping `sweepDegrees`, drawn into
// `list` through `toScreen` (the painter's space to logical pixels): a whole turn closes on its
// first vertices, a sector without a hole is a fan from the centre.
template <typename ToScreen>
void FillArc(DrawList& list, Vector2 center, float inner, float outer, float startDegrees, float sweepDegrees,
             int segments, Color color, ToScreen&& toScreen) {
    const bool whole = std::abs(sweepDegrees) >= 360;
    if (whole) sweepDegrees = std::copysign(360.0f, sweepDegrees);
    if (inner <= 0) {
        if (whole) {
            const std::span<Vertex> v = list.AddFan(static_cast<std::size_t>(segments), color);
            for (std::size_t i = 0; i < v.size(); ++i) {
                v[i].position = toScreen(EllipsePoint(center, {outer, outer}, static_cast<int>(i), segments));
            }
            return;
        }
        const std::span<Vertex> v = list.AddFan(static_cast<std::size_t>(segments) + 2, color);
        if (v.empty()) return;
        v[0].position = toScreen(center);
        for (int i = 0; i <= segments; ++i) {
            v[static_cast<std::size_t>(i) + 1].position =
                toScreen(ArcPoint(center, outer, startDegrees, sweepDegrees, i, segments));
        }
        return;
    }
    const int pairs = whole ? segments : segments + 1;
    const std::span<Vertex> v = list.AddBand(static_cast<std::size_t>(pairs), whole, color);
    for (std::size_t i = 0; i < v.size() / 2; ++i) {
        const int k = static_cast<int>(i);
        v[i * 2].position = toScreen(ArcPoint(center, outer, startDegrees, sweepDegrees, k, segments));
        v[i * 2 + 1].position = toScreen(ArcPoint(center, inner, startDegrees, sweepDegrees, k, segments));
    }
}

}  // namespace rg::platform::curves
