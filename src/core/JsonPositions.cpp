/*
 * Finds the line and column of values in a JSON text. The scanner walks the text once and notes
 * the position of each value under its path; a lookup then tries the wanted path and its shorter
 * prefixes. Paths are built by the same two join functions that callers use, so the keys on both
 * sides match.
 */
#include "core/JsonPositions.h"

#include <vector>

namespace rg {

TextPosition PositionOfOffset(std::string_view text, size_t offset) {
    TextPosition position;
    if (offset > text.size()) offset = text.size();
    for (size_t i = 0; i < offset; ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte == '\n') {
            ++position.line;
            position.column = 1;
        } else if ((byte & 0xC0) != 0x80) {
            ++position.column;
        }
    }
    return position;
}

// An empty parent is the root, so a top-level key gets no leading dot.
std::string MemberPath(const std::string& parent, std::string_view key) {
    if (parent.empty()) return std::string(key);
    std::string path = parent;
    path += '.';
    path += key;
    return path;
}

std::string ElementPath(const std::string& parent, size_t index) {
    return parent + "[" + std::to_string(index) + "]";
}

namespace {

// Walks valid JSON without recursion (deeply nested input must not exhaust the stack).
class PositionScanner {
public:
    explicit PositionScanner(std::string_view text) : text_(text) {}

    std::map<std::string, TextPosition, std::less<>> Run() {
        std::map<std::string, TextPosition, std::less<>> positions;
        // An open container. It keeps its own copy of the path because the shared path variable is
        // overwritten for each child; count is the index of the current child.
        struct Frame {
            std::string path;
            bool isArray;
            size_t count;
        };
        std::vector<Frame> stack;
        std::string path;  // path of the value about to be read
        while (true) {
            SkipWhiteSpace();
            if (AtEnd()) return positions;
            // Noted before the value is read, while here_ is still at its first character. For
            // {"a":[1,2]} this stores "" at column 1, "a" at 6, "a[0]" at 7 and "a[1]" at 9. If a
            // key repeats, emplace keeps the first position.
            positions.emplace(path, here_);
            const char c = text_[index_];
            if (c == '{' || c == '[') {
                Advance();
                stack.push_back({path, c == '[', 0});
                SkipWhiteSpace();
                // An empty container has no child to enter. It is closed here and then handled
                // below like any finished value.
                if (!AtEnd() && (text_[index_] == '}' || text_[index_] == ']')) {
                    Advance();
                    stack.pop_back();
                } else {
                    if (!EnterChild(stack.back(), path)) return positions;
                    continue;
                }
            } else if (c == '"') {
                ReadString();
            } else {
                SkipScalar();
            }
            // After a value: move to the next sibling or close containers.
            while (true) {
                if (stack.empty()) return positions;
                SkipWhiteSpace();
                if (AtEnd()) return positions;
                const char next = text_[index_];
                Advance();
                if (next == ',') {
                    ++stack.back().count;
                    if (!EnterChild(stack.back(), path)) return positions;
                    break;
                }
                // Brackets are not matched by kind, since the text is expected to be valid JSON.
                // After a close, the loop goes on with the parent, so "]}" closes two levels in a
                // row.
                if (next != '}' && next != ']') return positions;
                stack.pop_back();
            }
        }
    }

private:
    // Sets `path` to the next child of `frame`, reading its key for an object member.
    bool EnterChild(const auto& frame, std::string& path) {
        if (frame.isArray) {
            path = ElementPath(frame.path, frame.count);
            return true;
        }
        SkipWhiteSpace();
        if (AtEnd() || text_[index_] != '"') return false;
        std::string key = ReadString();
        SkipWhiteSpace();
        if (AtEnd() || text_[index_] != ':') return false;
        Advance();
        path = MemberPath(frame.path, key);
        return true;
    }

    bool AtEnd() const { return index_ >= text_.size(); }

    // Moves index_ and here_ together; nothing else changes them, which keeps the two in step.
    // Must not be called at the end of the text.
    void Advance() {
        const auto byte = static_cast<unsigned char>(text_[index_]);
        ++index_;
        if (byte == '\n') {
            ++here_.line;
            here_.column = 1;
        } else if ((byte & 0xC0) != 0x80) {
            ++here_.column;
        }
    }

    void SkipWhiteSpace() {
        while (!AtEnd()) {
            const char c = text_[index_];
            if (c != ' ' && c != '\t' && c != '\n' && c != '\r') return;
            Advance();
        }
    }

    // Reads a string literal; simple escapes are decoded, \u escapes are kept as written.
    std::string ReadString() {
        std::string value;
        Advance();  // opening quote
        while (!AtEnd()) {
            const char c = text_[index_];
            Advance();
            if (c == '"') return value;
            if (c == '\\' && !AtEnd()) {
                const char escaped = text_[index_];
                Advance();
                switch (escaped) {
                    case 'n': value += '\n'; break;
                    case 't': value += '\t'; break;
                    case 'r': value += '\r'; break;
                    case 'b': value += '\b'; break;
                    case 'f': value += '\f'; break;
                    // The four hex digits that follow are then added as ordinary characters, so
                    // the key keeps the whole escape.
                    case 'u': value += "\\u"; break;
                    // Covers the escaped quote, backslash and slash, which stand for themselves.
                    // Taking the escaped character here also stops \" from ending the string.
                    default: value += escaped;
                }
                continue;
            }
            value += c;
        }
        return value;
    }

    // Stops in front of the delimiter, because Run still has to read the comma or closing bracket.
    void SkipScalar() {
        while (!AtEnd()) {
            const char c = text_[index_];
            if (c == ',' || c == ']' || c == '}' || c == ' ' || c == '\t' || c == '\n' || c == '\r') return;
            Advance();
        }
    }

    std::string_view text_;
    size_t index_ = 0;
    TextPosition here_;
};

}  // namespace

JsonPositions JsonPositions::Scan(std::string_view text) {
    JsonPositions result;
    result.positions_ = PositionScanner(text).Run();
    return result;
}

// "levels[2].waves[0]" is tried first, then "levels[2].waves", "levels[2]", "levels" and at last
// "", the root. The root is the first value stored, so the result is empty only when the scan met
// no value at all.
std::optional<TextPosition> JsonPositions::Find(const std::string& path) const {
    std::string_view probe = path;
    while (true) {
        if (auto found = positions_.find(probe); found != positions_.end()) return found->second;
        if (probe.empty()) return std::nullopt;
        // Drop the last ".member" or "[index]".
        const size_t cut = probe.find_last_of(".[");
        probe = cut == std::string_view::npos ? std::string_view() : probe.substr(0, cut);
    }
}

}  // namespace rg
