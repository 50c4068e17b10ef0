/*
 * Turns text typed by a designer into numbers, and raw text into something printable in a message.
 * Both parsers take one path: trim the white space, drop a single leading plus sign, give the rest
 * to from_chars, and accept the value only when every character was used. A failed step gives
 * nullopt instead of a partial value.
 */
#include "core/DecimalText.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>

namespace rg {
namespace {

// The range from tab to carriage return also holds newline, vertical tab and form feed.
bool IsWhiteSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsWhiteSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsWhiteSpace(text.back())) text.remove_suffix(1);
    return text;
}

// from_chars takes a leading '-' but not '+'; strip one '+' so both signs work, and refuse a
// second sign after it.
std::optional<std::string_view> StripPlus(std::string_view text) {
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        // Without this test "+-5" would lose its plus and be read as -5.
        if (!text.empty() && (text.front() == '+' || text.front() == '-')) return std::nullopt;
    }
    if (text.empty()) return std::nullopt;
    return text;
}

}  // namespace

std::optional<int> ParseWholeNumber(std::string_view text) {
    auto body = StripPlus(Trim(text));
    if (!body) return std::nullopt;
    int value = 0;
    const char* end = body->data() + body->size();
    auto [ptr, ec] = std::from_chars(body->data(), end, value);
    // The end test refuses "12abc" and "1.5"; the error code catches values too big for an int,
    // such as 3000000000.
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

std::optional<float> ParseDecimalNumber(std::string_view text) {
    auto body = StripPlus(Trim(text));
    if (!body) return std::nullopt;
    float value = 0.0f;
    const char* end = body->data() + body->size();
    auto [ptr, ec] = std::from_chars(body->data(), end, value, std::chars_format::general);
    // from_chars also reads "inf" and "nan", so a finite result has to be checked for.
    if (ec != std::errc() || ptr != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::string QuoteForMessage(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        switch (c) {
            case '\r': out += "\\r"; break;
            case '\n': out += "\\n"; break;
            case '\t': out += "\\t"; break;
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            default:
                // The unsigned cast keeps bytes from 0x80 up, such as parts of UTF-8 letters, out
                // of this branch where char is signed.
                if (static_cast<unsigned char>(c) < 0x20) {
                    char buffer[8];
                    std::snprintf(buffer, sizeof buffer, "\\x%02x", static_cast<unsigned>(c));
                    out += buffer;
                } else {
                    out += c;
                }
        }
    }
    out += '"';
    return out;
}

}  // namespace rg
