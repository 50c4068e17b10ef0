#pragma once
// Small rectangle helpers for the procedural UI sprites: the painters place their shapes in
// fractions of the area they are given, and icons in the largest centred square of it.

#include "platform/Math.h"
#include "platform/render/Screen.h"

#include <algorithm>

namespace rg::sprite_geometry {

inline float MinSide(const platform::Rect& r) { return std::min(r.width, r.height); }

// The point at fractions (u, v) of the area.
inline platform::Vector2 At(const platform::Rect& r, float u, float v) {
    return {r.x + r.width * u, r.y + r.height * v};
}

// The largest square centred in the area.
inline platform::Rect Square(const platform::Rect& r) {
    const float s = MinSide(r);
    return {r.x + (r.width - s) / 2, r.y + (r.height - s) / 2, s, s};
}

// The sub-rectangle at fractions (u, v) of the area, of fractions (w, h) of its size.
inline platform::Rect Part(const platform::Rect& r, float u, float v, float w, float h) {
    return {r.x + r.width * u, r.y + r.height * v, r.width * w, r.height * h};
}

// The area shrunk by `by` on every side.
inline platform::Rect Inset(const platform::Rect& r, float by) {
    return {r.x + by, r.y + by, r.width - 2 * by, r.height - 2 * by};
}

}  // namespace rg::sprite_geometry
