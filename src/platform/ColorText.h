#pragma once
// Colours written in data files as "#RRGGBB". A malformed text gives no colour rather than an
// exception, so a typo in a look never stops a frame from drawing.

#include "platform/Math.h"

#include <charconv>
#include <optional>
#include <string_view>

namespace rg::platform {

inline std::optional<Color> ParseHexColor(std::string_view text) {
    if (text.size() != 7 || text[0] != '#') return std::nullopt;
    unsigned rgb = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data() + 1, end, rgb, 16);
    if (error != std::errc() || stop != end) return std::nullopt;
    return Color::Hex(rgb);
}

}  // namespace rg::platform
