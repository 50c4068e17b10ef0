#pragma once
// The id a tween or sequence is registered under so that it can be paused, played or killed
// with others of its group: a text or a whole number, never both. 42 and "42" are different
// ids. A default-made id is "none" and matches nothing in the manager's by-id calls.

#include <array>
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
        if (text) SetText(text);
    }
    TweenId(const std::string& text) { SetText(text); }
    TweenId(std::string_view text) { SetText(text); }

    bool IsNone() const { return value_.index() == 0; }
    bool IsNumber() const { return value_.index() == 1; }
    bool IsText() const { return value_.index() >= 2; }
    // 0 unless IsNumber.
    std::int64_t Number() const;
    // Empty unless IsText.
    std::string_view Text() const;

    // For messages: a number as is, a text in double quotes, none as "(none)".
    std::string ToString() const;
    std::size_t Hash() const;

    friend bool operator==(const TweenId& a, const TweenId& b) = default;

private:
    // Ids are made and compared by the hundred a frame: texts as short as the game's own are
    // kept inline. A text always takes the same form, so comparing forms compares texts.
    static constexpr std::size_t kShortText = 39;
    struct ShortText {
        std::uint8_t size = 0;
        std::array<char, kShortText> chars{};
        friend bool operator==(const ShortText&, const ShortText&) = default;
    };
    void SetText(std::string_view text);

    std::variant<std::monostate, std::int64_t, ShortText, std::string> value_;
};

}  // namespace rg::platform

template <>
struct std::hash<rg::platform::TweenId> {
    std::size_t operator()(const rg::platform::TweenId& id) const noexcept { return id.Hash(); }
};
