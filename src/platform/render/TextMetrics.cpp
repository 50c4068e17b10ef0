#include "platform/render/TextMetrics.h"

namespace rg::platform {

int CountCodePoints(std::string_view utf8) {
    int count = 0;
    for (unsigned char c : utf8) {
        if ((c & 0xC0) != 0x80) ++count;
    }
    return count;
}

float TextMetrics::Width(std::string_view utf8, float size) const {
    // Wide (CJK) glyphs are about one em; Latin ones a little over half.
    float width = 0;
    for (std::size_t i = 0; i < utf8.size();) {
        unsigned char c = static_cast<unsigned char>(utf8[i]);
        std::size_t length = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
        width += length >= 3 ? size : size * 0.55f;
        i += length;
    }
    return width;
}

}  // namespace rg::platform
