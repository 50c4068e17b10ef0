#pragma once
// The command line of railguard: every flag, parsed with its checks.

#include <cstdint>
#include <optional>
#include <string>

namespace rg::app {

struct Options {
    bool headless = false;
    std::optional<std::uint64_t> seed;
    std::optional<std::string> dataDir;
    double speed = 1.0;
    double seconds = -1;  // negative: run until quit
    bool verbose = false;
};

struct ParseOutcome {
    Options options;
    // When set, the program prints `message` (to stdout for help and version, else stderr)
    // and exits with this code without running the game.
    std::optional<int> exitCode;
    std::string message;
};

ParseOutcome ParseCommandLine(int argc, char** argv);

}  // namespace rg::app
