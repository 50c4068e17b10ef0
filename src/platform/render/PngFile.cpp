/*
 * Checks the buffer's dimensions and writes it through libpng's simplified API, passing on
 * libpng's own message on failure.
 */
#include "platform/render/PngFile.h"

#include <png.h>

namespace rg::platform {

std::string SavePngRgb(const std::string& path, int width, int height, const std::uint8_t* pixels, int pitch) {
    // A row takes three bytes per pixel, so 100 pixels need a pitch of at least 300.
    if (width <= 0 || height <= 0 || !pixels || pitch < width * 3) return "no pixels to write";
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGB;
    if (png_image_write_to_file(&image, path.c_str(), 0, pixels, pitch, nullptr) != 0) return {};
    std::string error = image.message[0] ? image.message : "libpng could not write the file";
    png_image_free(&image);
    return error;
}

}  // namespace rg::platform
