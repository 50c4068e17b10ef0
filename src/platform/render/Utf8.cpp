/*
 * Decodes one UTF-8 sequence per call, checking its length, its continuation bytes and finally its
 * value.
 */
#include "platform/render/Utf8.h"

namespace rg::platform {

char32_t NextCodePoint(std::string_view text, std::size_t& index) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(index);
    if (lead < 0x80) {
        ++index;
        return lead;
    }
    std::size_t length = 0;
    char32_t value = 0;
    char32_t minimum = 0;
    // The lead byte's high bits give the length and its low bits start the value. E2 82 AC has
    // length 3 and grows from 0x2 to 0x82 to 0x20AC.
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        value = lead & 0x1F;
        minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        value = lead & 0x0F;
        minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        value = lead & 0x07;
        minimum = 0x10000;
    } else {
        ++index;
        return kReplacementCharacter;
    }
    // Checked before the loop reads ahead, so it stays inside the text.
    if (index + length > text.size()) {
        ++index;
        return kReplacementCharacter;
    }
    for (std::size_t i = 1; i < length; ++i) {
        const unsigned char next = byte(index + i);
        if ((next & 0xC0) != 0x80) {
            ++index;
            return kReplacementCharacter;
        }
        value = (value << 6) | (next & 0x3F);
    }
    // The minimum catches overlong forms: C0 80 decodes to 0, below 0x80.
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        ++index;
        return kReplacementCharacter;
    }
    index += length;
    return value;
}

}  // namespace rg::platform
