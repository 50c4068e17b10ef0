#pragma once
// For the benchmarks that draw in a window: with no display, run this same binary again under
// a virtual X server (xvfb-run, from the project's packages) at the portrait screen the game
// is measured on. Returns only when the benchmark should go on in this process; otherwise it
// has replaced the process, or says why it skipped (exit 0: a skipped benchmark is no failure).

#include <fmt/format.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

namespace rg::bench {

inline constexpr const char* kVirtualScreen = "-screen 0 1080x1920x24";

// False when the caller should exit with status 0 (skipped).
inline bool EnsureDisplay(int argc, char** argv, const char* name) {
    if (std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY")) return true;
    if (std::getenv("RG_BENCH_RELAUNCHED")) {
        fmt::print("{}: skipped: xvfb-run started, but no display came up\n", name);
        return false;
    }
    ::setenv("RG_BENCH_RELAUNCHED", "1", 1);
    std::vector<char*> args{const_cast<char*>("xvfb-run"), const_cast<char*>("-a"), const_cast<char*>("-s"),
                            const_cast<char*>(kVirtualScreen)};
    for (int i = 0; i < argc; ++i) args.push_back(argv[i]);
    args.push_back(nullptr);
    std::fflush(stdout);
    ::execvp("xvfb-run", args.data());
    fmt::print("{}: skipped: no display (DISPLAY is not set) and xvfb-run cannot start ({}); "
               "`make deps` installs xvfb\n",
               name, std::strerror(errno));
    return false;
}

}  // namespace rg::bench
