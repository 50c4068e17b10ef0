#pragma once
// Cuts convex polygons down to the visible part of an image's fill: a band between two vertical
// lines (horizontal fill) or a sector around a centre (radial fill). A sector wider than a
// quarter turn is handled as several wedges, so every piece that comes out is convex and can be
// drawn as a fan.

#include "platform/Math.h"

#include <span>
#include <vector>

namespace rg::platform {

class ShapeClipper {
public:
    // Keeps everything.
    ShapeClipper();

    // Keeps the band minX <= x <= maxX.
    static ShapeClipper Horizontal(float minX, float maxX);
    // Keeps the sector that starts at `originDegrees` (counter-clockwise from +x, y up) and
    // sweeps `fraction` of a full turn, clockwise or counter-clockwise.
    static ShapeClipper Radial(Vector2 center, float originDegrees, float fraction, bool clockwise);

    bool KeepsEverything() const { return everything_; }
    bool KeepsNothing() const { return !everything_ && regions_.empty(); }

    // Appends the convex pieces of the convex `polygon` that survive.
    void Clip(std::span<const Vector2> polygon, std::vector<std::vector<Vector2>>& out) const;
    // True when `p` lies in a kept region.
    bool Keeps(Vector2 p) const;

private:
    // Keeps the side where dot(p - point, normal) >= 0.
    struct HalfPlane {
        Vector2 point;
        Vector2 normal;
    };
    using Region = std::vector<HalfPlane>;  // convex: the intersection of its half-planes

    // Keeping everything needs no region: a painter makes one per graphic every frame.
    bool everything_ = true;
    std::vector<Region> regions_;
};

}  // namespace rg::platform
