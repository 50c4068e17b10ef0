/*
 * Starts children with posix_spawn and watches them from one polling loop on the caller's thread.
 * Each pass fills the free places and reaps at most one ended child; when none has ended, it kills
 * those over the limit, ticks if due and sleeps 10 ms. The map from pid to Running leads a reaped
 * process back to its place in the caller's list. waitpid(-1) takes any child of this process, so
 * nothing else in it should be waiting for children meanwhile.
 */
#include "RunPool.h"

#include <chrono>
#include <fcntl.h>
#include <map>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace rg::balance {

namespace {

using Clock = std::chrono::steady_clock;

struct Running {
    std::size_t index = 0;
    Clock::time_point started;
    bool timedOut = false;
};

// -1 when the program cannot be started; its log then says why.
pid_t Spawn(const ChildSpec& child) {
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, child.logFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // The actions run in the order added: standard output must already be the log when standard
    // error is copied from it.
    posix_spawn_file_actions_adddup2(&files, STDOUT_FILENO, STDERR_FILENO);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    // Group 0 means a new group numbered like the child's pid, which is what lets kill(-pid) reach
    // the child's own children too.
    posix_spawnattr_setpgroup(&attributes, 0);
    std::vector<char*> argv;
    for (const std::string& arg : child.argv) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    pid_t pid = -1;
    const int failed = posix_spawn(&pid, argv[0], &files, &attributes, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    posix_spawnattr_destroy(&attributes);
    return failed ? -1 : pid;
}

ChildExit ExitOf(int status, bool timedOut) {
    ChildExit exit;
    exit.timedOut = timedOut;
    if (WIFSIGNALED(status)) exit.signal = WTERMSIG(status);
    if (WIFEXITED(status)) exit.exitCode = WEXITSTATUS(status);
    return exit;
}

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

}  // namespace

bool RunPool::Run(const std::vector<ChildSpec>& children, const DoneHandler& done, const std::function<void()>& tick,
                  const volatile std::sig_atomic_t& stop) {
    std::map<pid_t, Running> running;
    std::size_t next = 0;
    auto lastTick = Clock::now();
    while ((next < children.size() || !running.empty()) && !stop) {
        while (static_cast<int>(running.size()) < jobs_ && next < children.size()) {
            const std::size_t index = next++;
            const pid_t pid = Spawn(children[index]);
            if (pid < 0) {
                // Counted as a crash at once: exec failures show as exit code 127 in the shell too.
                done(index, ChildExit{.exitCode = 127}, 0);
                continue;
            }
            running[pid] = {index, Clock::now()};
        }
        int status = 0;
        const pid_t ended = waitpid(-1, &status, WNOHANG);
        if (ended > 0) {
            const auto found = running.find(ended);
            if (found != running.end()) {
                const Running run = found->second;
                running.erase(found);
                done(run.index, ExitOf(status, run.timedOut), Seconds(Clock::now() - run.started));
            }
            // Looks again without sleeping, so a free place is filled at once and children that
            // ended together are reaped back to back.
            continue;
        }
        const auto now = Clock::now();
        for (auto& [pid, run] : running) {
            // The killed child stays in the map until waitpid returns it; the flag prevents a
            // second kill and ends up in its ChildExit.
            if (!run.timedOut && Seconds(now - run.started) > timeout_) {
                run.timedOut = true;
                kill(-pid, SIGKILL);
            }
        }
        if (Seconds(now - lastTick) >= 0.1) {
            tick();
            lastTick = now;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // A stop that arrives while the last child ends still gives false.
    if (running.empty()) return !stop;
    // Stopped: end every child (asked politely, then for good) and reap them all.
    for (const auto& [pid, run] : running) kill(-pid, SIGTERM);
    const auto asked = Clock::now();
    // done is not called for children reaped here, so their runs are missing from the caller's
    // results.
    while (!running.empty()) {
        int status = 0;
        const pid_t ended = waitpid(-1, &status, WNOHANG);
        if (ended > 0) {
            running.erase(ended);
            continue;
        }
        if (Seconds(Clock::now() - asked) > 2) {
            for (const auto& [pid, run] : running) kill(-pid, SIGKILL);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

}  // namespace rg::balance
