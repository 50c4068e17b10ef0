#pragma once
// Child processes, at most `jobs` at a time, each in a process group of its own (a Ctrl-C on the
// terminal reaches only us, and we end them), with its output in a log file and a wall-time limit.

#include "core/BalanceReport.h"

#include <csignal>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace rg::balance {

struct ChildSpec {
    std::vector<std::string> argv;  // argv[0] is the program's path
    std::string logFile;            // standard output and error
};

class RunPool {
public:
    RunPool(int jobs, double timeoutSeconds) : jobs_(jobs), timeout_(timeoutSeconds) {}

    using DoneHandler = std::function<void(std::size_t index, const ChildExit& exit, double wallSeconds)>;
    // Runs every child, calling `done` as each ends and `tick` about ten times a second. When
    // `stop` becomes non-zero no more start and the running ones are ended; false then.
    bool Run(const std::vector<ChildSpec>& children, const DoneHandler& done, const std::function<void()>& tick,
             const volatile std::sig_atomic_t& stop);

private:
    int jobs_;
    double timeout_;
};

}  // namespace rg::balance
