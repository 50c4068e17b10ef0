#pragma once
// Where each value of a JSON text starts, keyed by its record path ("levels[2].checkpointStations[0]").
// The JSON library gives no positions for parsed values, so the data loader and checker scan the
// text once more to point their messages at a line and column.

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace rg {

struct TextPosition {
    int line = 1;    // from 1
    int column = 1;  // from 1, in characters (UTF-8 continuation bytes do not count)
};

// The position of the byte at `offset` (clamped to the end of the text).
TextPosition PositionOfOffset(std::string_view text, size_t offset);

// Joins record paths: Member("levels[1]", "waves") is "levels[1].waves"; Element(p, 2) is "p[2]".
std::string MemberPath(const std::string& parent, std::string_view key);
std::string ElementPath(const std::string& parent, size_t index);

class JsonPositions {
public:
    // `text` must be valid JSON (parse it first); the scan stops quietly on anything else.
    static JsonPositions Scan(std::string_view text);

    // The position of the value at `path`, or of its nearest enclosing value that was seen.
    std::optional<TextPosition> Find(const std::string& path) const;

private:
    std::map<std::string, TextPosition, std::less<>> positions_;
};

}  // namespace rg
