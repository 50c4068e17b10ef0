#pragma once
// The id a tween or sequence is registered under so that it can be paused, played or killed
// with others of its group: a text or a whole number, never both. 42 and "42" are different
// ids. A default-made id is "none" and matches nothing in the manager's by-id calls.

#include <concepts>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

namespace rg::platform {

class TweenId {
public:
    TweenId() = default;
    // Any whole number type (not bool or characters, which would be a mistake here).
    template <std::integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, char> && !std::same_as<T, char8_t> &&
             !std::same_as<T, char16_t> && !std::same_as<T, char32_t> && !std::same_as<T, wchar_t>)
        TweenId(T number)
        : value_(static_cast<std::int64_t>(number)) {}
    TweenId(const char* text) {
        if (text) value_ = std::string(text);
    }
    TweenId(std::string text) : value_(std::move(text)) {}
    TweenId(std::string_view text) : value_(std::string(text)) {}

    bool IsNone() const { return value_.index() == 0; }
    bool IsNumber() const { return value_.index() == 1; }
    bool IsText() const { return value_.index() == 2; }
    // 0 unless IsNumber.
    std::int64_t Number() const;
    // Empty unless IsText.
    const std::string& Text() const;

    // For messages: a number as is, a text in double quotes, none as "(none)".
    std::string ToString() const;
    std::size_t Hash() const;

    friend bool operator==(const TweenId& a, const TweenId& b) = default;

private:
    std::variant<std::monostate, std::int64_t, std::string> value_;
};

}  // namespace rg::platform

template <>
struct std::hash<rg::platform::TweenId> {
    std::size_t operator()(const rg::platform::TweenId& id) const noexcept { return id.Hash(); }
};
