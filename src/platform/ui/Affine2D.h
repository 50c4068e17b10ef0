#pragma once
// A 2D affine map (origin plus two axes) from a UI node's local units to logical screen pixels.
// UI drawing and hit testing go through it, so rotated and scaled nodes draw and hit correctly.

#include "platform/Math.h"

#include <cmath>
#include <optional>

namespace rg::platform {

struct Affine2D {
    Vector2 origin{0, 0};
    Vector2 axisX{1, 0};
    Vector2 axisY{0, 1};

    constexpr Vector2 Apply(Vector2 p) const { return origin + axisX * p.x + axisY * p.y; }
    constexpr Vector2 ApplyVector(Vector2 v) const { return axisX * v.x + axisY * v.y; }

    // This map applied after `inner`: (this * inner)(p) = this(inner(p)).
    constexpr Affine2D operator*(const Affine2D& inner) const {
        return {Apply(inner.origin), ApplyVector(inner.axisX), ApplyVector(inner.axisY)};
    }

    // The point that maps onto `p`; empty when the map is degenerate (a zero scale).
    std::optional<Vector2> Inverse(Vector2 p) const {
        float det = axisX.x * axisY.y - axisX.y * axisY.x;
        if (std::abs(det) < 1e-12f) return std::nullopt;
        Vector2 d = p - origin;
        return Vector2{(d.x * axisY.y - d.y * axisY.x) / det, (axisX.x * d.y - axisX.y * d.x) / det};
    }

    // A Transform's local placement: scale, then turn by `degrees` (counter-clockwise), then move.
    static Affine2D FromLocal(Vector3 position, float degrees, Vector3 scale) {
        Vector2 x = math::Rotate({scale.x, 0}, degrees);
        Vector2 y = math::Rotate({0, scale.y}, degrees);
        return {{position.x, position.y}, x, y};
    }
};

}  // namespace rg::platform
