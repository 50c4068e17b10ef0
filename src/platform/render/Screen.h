#pragma once
// The logical screen the game sees, whatever the window's size: 1080 x 1920 pixels, y down,
// origin at the top left. The window shows it letterboxed.

#include "platform/Math.h"

namespace rg::platform {

struct Screen {
    static constexpr float kWidth = 1080;
    static constexpr float kHeight = 1920;
    static constexpr Vector2 Size() { return {kWidth, kHeight}; }
    static constexpr Vector2 Center() { return {kWidth / 2, kHeight / 2}; }
};

// An axis-aligned rectangle in logical pixels (x, y is the top left corner).
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    constexpr float Right() const { return x + width; }
    constexpr float Bottom() const { return y + height; }
    constexpr Vector2 Center() const { return {x + width / 2, y + height / 2}; }
    constexpr bool Contains(Vector2 p) const {
        return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
    }
    constexpr bool operator==(const Rect&) const = default;
    static Rect Intersect(const Rect& a, const Rect& b);
};

// Maps between window pixels and the logical screen for a letterboxed view. The screen's edges
// fall on whole pixels, so no column or row at the bars is half covered: the picture is stretched
// by at most half a pixel per axis to get there.
struct Letterbox {
    float scale = 1;      // window pixels per logical pixel, the same both ways (for text sizes)
    float scaleX = 1;     // what the mapping uses: whole-pixel width and height of the screen
    float scaleY = 1;
    float offsetX = 0;    // whole window pixels left of the logical screen
    float offsetY = 0;

    static Letterbox Fit(float windowWidth, float windowHeight);
    Vector2 WindowToLogical(Vector2 window) const {
        return {(window.x - offsetX) / scaleX, (window.y - offsetY) / scaleY};
    }
    Vector2 LogicalToWindow(Vector2 logical) const {
        return {logical.x * scaleX + offsetX, logical.y * scaleY + offsetY};
    }
};

}  // namespace rg::platform
