#pragma once
// UTF-8 decoding for drawing and measuring text. Invalid bytes (stray continuation bytes,
// truncated or overlong sequences, surrogates, values past U+10FFFF) decode as U+FFFD one byte at
// a time, so bad text shows a replacement mark instead of stopping the drawing.

#include <cstddef>
#include <string_view>

namespace rg::platform {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

// Decodes the code point at `index` and moves `index` past it. `index` must be inside `text`.
char32_t NextCodePoint(std::string_view text, std::size_t& index);

}  // namespace rg::platform
