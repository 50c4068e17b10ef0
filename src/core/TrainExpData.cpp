/*
 * Rebuilds the level thresholds from the designer's text, one comma-separated piece at a time, and
 * throws at the first piece that does not parse.
 */
#include "core/TrainExpData.h"

#include "core/DecimalText.h"

#include <fmt/format.h>
#include <string_view>

namespace rg {

// The base is initialised before text_, so the message is built while text still holds its
// content.
ExpInputError::ExpInputError(int piece, size_t offset, std::string text)
    : std::runtime_error(fmt::format("expInput piece {}: {} is not a whole number", piece,
                                     QuoteForMessage(text))),
      piece_(piece),
      offset_(offset),
      text_(std::move(text)) {}

void TrainExpData::UpdateExp() {
    exps.clear();
    // Two zeros put the first piece at index 2: "10,25" gives {0, 0, 10, 25}.
    exps.push_back(0);
    exps.push_back(0);
    std::string_view input = expInput;
    size_t start = 0;
    int piece = 1;
    while (true) {
        size_t comma = input.find(',', start);
        std::string_view text = input.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
        auto value = ParseWholeNumber(text);
        if (!value) throw ExpInputError(piece, start, std::string(text));
        exps.push_back(*value);
        if (comma == std::string_view::npos) return;
        start = comma + 1;
        ++piece;
    }
}

}  // namespace rg
