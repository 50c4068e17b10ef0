#pragma once
// Measures text for layout. The window build measures with the real font; headless uses an
// estimate with the same proportions so layout code runs the same way without a font.

#include <string_view>

namespace rg::platform {

class TextMetrics {
public:
    virtual ~TextMetrics() = default;
    // Width in logical pixels of one line of UTF-8 text drawn `size` pixels high.
    virtual float Width(std::string_view utf8, float size) const;
};

// Counts UTF-8 code points; invalid bytes count as one each.
int CountCodePoints(std::string_view utf8);

}  // namespace rg::platform
