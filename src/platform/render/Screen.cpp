/*
 * Intersects rectangles and fits the logical screen into a window, centred and rounded to whole
 * pixels.
 */
#include "platform/render/Screen.h"

#include <algorithm>
#include <cmath>

namespace rg::platform {

Rect Rect::Intersect(const Rect& a, const Rect& b) {
    float left = std::max(a.x, b.x), top = std::max(a.y, b.y);
    float right = std::min(a.Right(), b.Right()), bottom = std::min(a.Bottom(), b.Bottom());
    // Rectangles that do not meet give a zero width or height, not a negative one.
    return {left, top, std::max(0.0f, right - left), std::max(0.0f, bottom - top)};
}

Letterbox Letterbox::Fit(float windowWidth, float windowHeight) {
    Letterbox box;
    if (windowWidth <= 0 || windowHeight <= 0) return box;
    box.scale = std::min(windowWidth / Screen::kWidth, windowHeight / Screen::kHeight);
    // A 541 x 1000 window gives a 541 x 962 picture with offsetY 19. The minimum of one pixel
    // keeps scaleX and scaleY above zero, since WindowToLogical divides by them.
    const float width = std::clamp(std::round(Screen::kWidth * box.scale), 1.0f, std::max(1.0f, windowWidth));
    const float height = std::clamp(std::round(Screen::kHeight * box.scale), 1.0f, std::max(1.0f, windowHeight));
    box.scaleX = width / Screen::kWidth;
    box.scaleY = height / Screen::kHeight;
    box.offsetX = std::floor((windowWidth - width) / 2);
    box.offsetY = std::floor((windowHeight - height) / 2);
    return box;
}

}  // namespace rg::platform
