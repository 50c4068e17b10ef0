/*
 * Computes rectangle overlaps and the largest centred fit of the logical screen in a window.
 */
#include "platform/render/Screen.h"

#include <algorithm>

namespace rg::platform {

Rect Rect::Intersect(const Rect& a, const Rect& b) {
    float left = std::max(a.x, b.x), top = std::max(a.y, b.y);
    float right = std::min(a.Right(), b.Right()), bottom = std::min(a.Bottom(), b.Bottom());
    // Rectangles that do not meet give zero width or height, never a negative one.
    return {left, top, std::max(0.0f, right - left), std::max(0.0f, bottom - top)};
}

Letterbox Letterbox::Fit(float windowWidth, float windowHeight) {
    Letterbox box;
    if (windowWidth <= 0 || windowHeight <= 0) return box;
    // The tighter side decides: a 1920 x 1080 window gives scale 0.5625 and offsets 656.25 and 0.
    box.scale = std::min(windowWidth / Screen::kWidth, windowHeight / Screen::kHeight);
    box.offsetX = (windowWidth - Screen::kWidth * box.scale) / 2;
    box.offsetY = (windowHeight - Screen::kHeight * box.scale) / 2;
    return box;
}

}  // namespace rg::platform
