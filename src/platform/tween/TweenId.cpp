/*
 * Fills, reads, prints and hashes the variant behind a TweenId, whose four forms are none, number,
 * short inline text and long heap text.
 */
#include "platform/tween/TweenId.h"

#include <algorithm>

namespace rg::platform {

std::int64_t TweenId::Number() const {
    const auto* number = std::get_if<std::int64_t>(&value_);
    return number ? *number : 0;
}

// Length alone picks the form: 39 characters stay inline, 40 go to a std::string. Equality and
// Text() rely on this split.
void TweenId::SetText(std::string_view text) {
    if (text.size() > kShortText) {
        value_ = std::string(text);
        return;
    }
    ShortText& inline_ = value_.emplace<ShortText>();
    inline_.size = static_cast<std::uint8_t>(text.size());
    std::copy(text.begin(), text.end(), inline_.chars.begin());
}

std::string_view TweenId::Text() const {
    if (const auto* inline_ = std::get_if<ShortText>(&value_)) return {inline_->chars.data(), inline_->size};
    if (const auto* text = std::get_if<std::string>(&value_)) return *text;
    return {};
}

std::string TweenId::ToString() const {
    if (IsNumber()) return std::to_string(Number());
    if (IsText()) return "\"" + std::string(Text()) + "\"";
    return "(none)";
}

// Both text forms count as kind 2. A none id has kind 0 and h 0, so it hashes to 0.
std::size_t TweenId::Hash() const {
    // Mix the kind in so that 42 and "42" land apart even in a weak table.
    std::size_t kind = std::min<std::size_t>(value_.index(), 2);
    std::size_t h = 0;
    if (IsNumber()) h = std::hash<std::int64_t>{}(Number());
    if (IsText()) h = std::hash<std::string_view>{}(Text());
    return h ^ (kind * 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2));
}

}  // namespace rg::platform
