/*
 * Reads, prints and hashes the value behind an id; the accessors fall back to 0 or an empty text
 * when the id holds another kind.
 */
#include "platform/tween/TweenId.h"

namespace rg::platform {

std::int64_t TweenId::Number() const {
    const auto* number = std::get_if<std::int64_t>(&value_);
    return number ? *number : 0;
}

const std::string& TweenId::Text() const {
    static const std::string empty;
    const auto* text = std::get_if<std::string>(&value_);
    return text ? *text : empty;
}

std::string TweenId::ToString() const {
    if (IsNumber()) return std::to_string(Number());
    if (IsText()) return "\"" + Text() + "\"";
    return "(none)";
}

std::size_t TweenId::Hash() const {
    // Mix the kind in so that 42 and "42" land apart even in a weak table.
    std::size_t kind = value_.index();
    // Stays 0 for the none id, whose kind index is 0 too, so none hashes to 0.
    std::size_t h = 0;
    if (IsNumber()) h = std::hash<std::int64_t>{}(Number());
    if (IsText()) h = std::hash<std::string>{}(Text());
    return h ^ (kind * 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2));
}

}  // namespace rg::platform
