#pragma once
// Number parsing for designer text (the level CSV, the experience thresholds). It accepts what a
// designer types: surrounding white space (a CRLF file leaves a carriage return at the end of a
// line) and a sign, and always reads "." as the decimal point whatever the process locale.

#include <optional>
#include <string>
#include <string_view>

namespace rg {

// A plain decimal integer that fits an int, e.g. " -12\r". Nothing else may follow it.
std::optional<int> ParseWholeNumber(std::string_view text);

// A finite decimal number such as "1.5", "-.25" or "2e1"; the result is the nearest float.
std::optional<float> ParseDecimalNumber(std::string_view text);

// The text with control characters written as escapes, for quoting it in a one-line message.
std::string QuoteForMessage(std::string_view text);

}  // namespace rg
