/*
 * Adds up the atlas's glyph advances; NextCodePoint moves `i` forward, so the loop has no step.
 */
#include "platform/render/FontTextMetrics.h"

#include "platform/render/GlyphAtlas.h"
#include "platform/render/Utf8.h"

namespace rg::platform {

float FontTextMetrics::Width(std::string_view utf8, float size) const {
    float width = 0;
    for (std::size_t i = 0; i < utf8.size();) width += atlas_.Advance(NextCodePoint(utf8, i), size);
    return width;
}

}  // namespace rg::platform
