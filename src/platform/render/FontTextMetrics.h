#pragma once
// Text measured with the real game font, so layout in the window build matches what is drawn.

#include "platform/render/TextMetrics.h"

namespace rg::platform {

class GlyphAtlas;

class FontTextMetrics final : public TextMetrics {
public:
    explicit FontTextMetrics(const GlyphAtlas& atlas) : atlas_(atlas) {}
    float Width(std::string_view utf8, float size) const override;

private:
    const GlyphAtlas& atlas_;
};

}  // namespace rg::platform
