#pragma once
// Writes 8-bit RGB pixels as a PNG file (screenshots). Through libpng, which the font library
// loads anyway: no image library with its many decoders is loaded for this one writer.

#include <cstdint>
#include <string>

namespace rg::platform {

// `pitch` is the bytes from one row to the next. Returns an empty string, else what went wrong.
std::string SavePngRgb(const std::string& path, int width, int height, const std::uint8_t* pixels, int pitch);

}  // namespace rg::platform
