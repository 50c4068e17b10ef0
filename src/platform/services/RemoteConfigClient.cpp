/*
 * Reads a configuration value's text as a number or a flag. Surrounding spaces are dropped, and
 * the rest must match as a whole or the result is nullopt.
 */
#include "platform/services/RemoteConfigClient.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <string_view>

namespace rg::platform {

namespace {

std::string_view Trimmed(std::string_view text) {
    // The cast is needed because isspace is undefined for a negative char.
    auto space = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && space(text.front())) text.remove_prefix(1);
    while (!text.empty() && space(text.back())) text.remove_suffix(1);
    return text;
}

template <typename T>
std::optional<T> Parse(std::string_view text) {
    text = Trimmed(text);
    // from_chars rejects a leading plus, so "+5" is read as "5".
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    T value{};
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Parsing must reach the end of the text: "45s" is no number, and "1.5" is no whole number.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

std::optional<long long> ConfigValue::AsLong() const { return Parse<long long>(text_); }

std::optional<double> ConfigValue::AsDouble() const { return Parse<double>(text_); }

std::optional<bool> ConfigValue::AsBool() const {
    std::string lower(Trimmed(text_));
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const char* yes : {"true", "1", "yes", "on"}) {
        if (lower == yes) return true;
    }
    // Empty or blank text counts as false here, while the number readers return nullopt for it.
    for (const char* no : {"false", "0", "no", "off", ""}) {
        if (lower == no) return false;
    }
    return std::nullopt;
}

}  // namespace rg::platform
