#pragma once
// Limits for everything read from outside the program (saved values, designer data, replays,
// command-line files): a hand-made or damaged file may be huge, endless, a FIFO or absurdly
// nested, and none of that may hang or crash the game. Readers take the file through
// ReadBoundedFile and check the text with FindJsonLimitProblem before parsing it.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace rg::platform {

struct InputLimits {
    std::size_t maxBytes = 4 * 1024 * 1024;
    // Our deepest file nests 11 levels.
    int maxDepth = 32;
    // Elements of one list or members of one object.
    std::size_t maxItems = 1000;
};

// Regular files only, at most `maxBytes`, read without blocking on a FIFO or device. Returns 0
// or an errno value: EINVAL when `path` is not a regular file, EFBIG when it is too large.
int ReadBoundedFile(const std::string& path, std::string& contents, std::size_t maxBytes = InputLimits{}.maxBytes);
// The reason for a ReadBoundedFile error, e.g. "not a regular file".
std::string ReadErrorText(int error, std::size_t maxBytes = InputLimits{}.maxBytes);

struct InputProblem {
    std::size_t offset = 0;  // byte where the problem starts
    std::string what;
};

// Scans a JSON text without recursion for what the parser or later code cannot take safely:
// nesting past maxDepth, a list or object past maxItems, a number that is not a finite double.
// Only limits are checked; syntax is left to the parser.
std::optional<InputProblem> FindJsonLimitProblem(std::string_view text, const InputLimits& limits = {});

// Line and column (both from 1; columns count characters, not UTF-8 continuation bytes).
struct LineColumn {
    int line = 1;
    int column = 1;
};
LineColumn LineColumnOf(std::string_view text, std::size_t offset);

}  // namespace rg::platform
