#pragma once
// Runs the real railguard binary with its assets in `assets` and returns its exit code and
// everything it printed.

#include <array>
#include <cstdio>
#include <string>
#include <sys/wait.h>

namespace rg::app::testing {

struct ChildOutcome {
    int exitCode = -1;
    std::string output;
};

// Runs a shell command, its standard error folded into the output.
inline ChildOutcome RunShell(const std::string& command) {
    ChildOutcome run;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return run;
    std::array<char, 512> buffer{};
    while (std::fgets(buffer.data(), buffer.size(), pipe)) run.output += buffer.data();
    const int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

inline ChildOutcome RunRailguard(const std::string& assets, const std::string& args) {
    // The sanitizer's leak report would mix into the output of a child that fails on purpose; a
    // fixed locale keeps the child's texts the same on every machine.
    return RunShell("ASAN_OPTIONS=detect_leaks=0 LC_ALL=C.UTF-8 RG_ASSET_DIR='" + assets + "' '" + RG_RAILGUARD_PATH +
                    "' " + args);
}

}  // namespace rg::app::testing
