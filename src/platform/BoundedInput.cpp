/*
 * Reads files under a byte limit and checks JSON text for excessive size before a parser sees it.
 * ReadBoundedFile settles what kind of file it has before reading any data, and ReadErrorText
 * words its error codes. FindJsonLimitProblem walks the text once with its own stack of open
 * brackets and reports a byte offset, which LineColumnOf can turn into a position for a message.
 */
#include "platform/BoundedInput.h"

#include "platform/FileSystem.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fmt/format.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace rg::platform {

int ReadBoundedFile(const std::string& path, std::string& contents, std::size_t maxBytes) {
    contents.clear();
    // O_NONBLOCK: opening a FIFO must not wait for a writer.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return errno;
    // Closes the descriptor on every return below; the returned errno has been copied by then, so
    // close cannot change it.
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat info {};
    // Asks about the open descriptor, not the path, so the answer holds for the very file that is
    // read even if the path is replaced meanwhile.
    if (::fstat(fd, &info) != 0) return errno;
    if (S_ISDIR(info.st_mode)) return EISDIR;
    if (!S_ISREG(info.st_mode)) return EINVAL;
    if (static_cast<unsigned long long>(info.st_size) > maxBytes) return EFBIG;
    char buffer[8192];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0) return 0;
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        // The file may grow while it is read.
        if (contents.size() + static_cast<std::size_t>(n) > maxBytes) {
            // Nothing of an oversized file is handed back.
            contents.clear();
            return EFBIG;
        }
        contents.append(buffer, static_cast<std::size_t>(n));
    }
}

std::string ReadErrorText(int error, std::size_t maxBytes) {
    if (error == EINVAL) return "not a regular file";
    if (error == EFBIG) return fmt::format("larger than the limit of {} bytes", maxBytes);
    return ErrnoText(error);
}

LineColumn LineColumnOf(std::string_view text, std::size_t offset) {
    LineColumn at;
    if (offset > text.size()) offset = text.size();
    for (std::size_t i = 0; i < offset; ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte == '\n') {
            ++at.line;
            at.column = 1;
        } else if ((byte & 0xC0) != 0x80) {
            ++at.column;
        }
    }
    return at;
}

std::optional<InputProblem> FindJsonLimitProblem(std::string_view text, const InputLimits& limits) {
    struct Open {
        std::size_t offset;
        std::size_t items;
        // True once the entry since the last comma has been counted.
        bool sawValue;
    };
    std::vector<Open> open;
    std::size_t i = 0;
    const std::size_t size = text.size();
    // Counts an entry at its first token only. In {"a": 1, "b": 2} the key "a" counts, the 1 does
    // not, the comma clears the flag and "b" makes two. Outside any bracket nothing is counted.
    auto countItem = [&](std::size_t at) -> std::optional<InputProblem> {
        if (open.empty()) return std::nullopt;
        Open& top = open.back();
        if (!top.sawValue) {
            top.sawValue = true;
            if (++top.items > limits.maxItems) {
                return InputProblem{at, fmt::format("more than {} entries in one list or object", limits.maxItems)};
            }
        }
        return std::nullopt;
    };
    while (i < size) {
        const char c = text[i];
        if (c == '"') {
            if (auto problem = countItem(i)) return problem;
            ++i;
            while (i < size && text[i] != '"') i += text[i] == '\\' ? 2 : 1;
            // Steps over the closing quote. In an unterminated string i may pass the end, which
            // simply ends the scan.
            ++i;
            continue;
        }
        if (c == '{' || c == '[') {
            // Must come before the push: the bracket is an entry of the list around it, not of the
            // one it opens.
            if (auto problem = countItem(i)) return problem;
            // With a limit of 32, the 33rd open bracket is refused.
            if (static_cast<int>(open.size()) >= limits.maxDepth) {
                return InputProblem{i, fmt::format("nested deeper than {} levels", limits.maxDepth)};
            }
            open.push_back({i, 0, false});
        } else if (c == '}' || c == ']') {
            // A stray closing bracket is ignored, as syntax is the parser's concern.
            if (!open.empty()) open.pop_back();
        } else if (c == ',') {
            if (!open.empty()) open.back().sawValue = false;
        } else if (c == ':') {
            // An object member's value follows its key; it is the same entry.
        } else if (c == '-' || (c >= '0' && c <= '9')) {
            if (auto problem = countItem(i)) return problem;
            const std::size_t start = i;
            while (i < size && (text[i] == '-' || text[i] == '+' || text[i] == '.' || text[i] == 'e' ||
                                text[i] == 'E' || (text[i] >= '0' && text[i] <= '9'))) {
                ++i;
            }
            // strtod needs a terminated string, which a view does not promise.
            const std::string literal(text.substr(start, i - start));
            const double value = std::strtod(literal.c_str(), nullptr);
            // A literal such as 1e400 overflows to infinity; one too small for a double passes.
            if (std::isinf(value)) {
                const std::string shown = literal.size() > 24 ? literal.substr(0, 21) + "..." : literal;
                return InputProblem{start, fmt::format("the number {} is too large", shown)};
            }
            // i already stands on the first character after the number, so the step at the loop's
            // end must be skipped.
            continue;
        } else if (c != ' ' && c != '\t' && c != '\n' && c != '\r') {
            // true, false, null (or a syntax error the parser reports).
            if (auto problem = countItem(i)) return problem;
        }
        ++i;
    }
    return std::nullopt;
}

}  // namespace rg::platform
