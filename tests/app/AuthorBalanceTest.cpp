// `railguard-author balance` as a designer runs it: bad input is one line and exit 2 before any
// run; a run that crashes or stalls is a row with its log; Ctrl-C ends every child and keeps the
// rows already written; the real game gives the same rows for the same seed and policy.

#include "RunRailguard.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

// Runs `railguard-author balance` and checks its exit code, its output and the results.csv it
// writes. Balance goes through a shell and waits for the end, while the Ctrl-C test spawns the
// tool directly because it needs the process id to signal. FakeGame makes a win, a crash and a
// hang depend on the seed alone; the last test names no game and compares two runs of the same
// seed. environ hands the environment to the spawned tool and must be declared outside the
// namespaces to mean the C library's variable.
extern char** environ;

namespace rg::app {
namespace {

namespace fs = std::filesystem;

// A missing file gives no lines, which lets the Ctrl-C test poll files that do not exist yet.
std::vector<std::string> ReadLines(const fs::path& file) {
    std::vector<std::string> out;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

// Splits at every comma and knows no quoting. An empty field in the middle is kept but one at the
// end is lost: "1,,won," gives "1", "" and "won".
std::vector<std::string> Fields(const std::string& line) {
    std::vector<std::string> out;
    std::stringstream in(line);
    for (std::string field; std::getline(in, field, ',');) out.push_back(field);
    return out;
}

class AuthorBalance : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() / ("rg-balance-" + std::to_string(::getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_);
    }
    void TearDown() override { fs::remove_all(root_); }

    // `args` is pasted into a shell command, so callers quote their paths. Error output is merged
    // in, and the exit code is -1 if the shell did not exit normally.
    testing::ChildOutcome Balance(const std::string& args) {
        const std::string command = "ASAN_OPTIONS=detect_leaks=0 RG_ASSET_DIR='" + std::string(RG_ASSET_DIR) +
                                    "' '" + RG_AUTHOR_PATH + "' balance " + args + " 2>&1";
        testing::ChildOutcome run;
        FILE* pipe = popen(command.c_str(), "r");
        if (!pipe) return run;
        char buffer[512];
        while (std::fgets(buffer, sizeof buffer, pipe)) run.output += buffer;
        const int status = pclose(pipe);
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return run;
    }

    // A stand-in for the game, by seed: 1 wins at once, 2 crashes, 3 hangs. Each notes its pid.
    fs::path FakeGame() {
        const fs::path script = root_ / "fake-game";
        // Options the script does not know are skipped. Its process id is noted before the seed is
        // looked at, so crashing and hanging runs are listed too. `exec` turns the shell into the
        // sleep, so the noted id is that of the process that hangs, and any seed from 3 up hangs.
        std::ofstream(script) << "#!/bin/sh\n"
                                 "seed=; report=; level=1\n"
                                 "while [ $# -gt 0 ]; do\n"
                                 "  case \"$1\" in\n"
                                 "    --seed) seed=$2; shift;;\n"
                                 "    --bot-report) report=$2; shift;;\n"
                                 "    --level) level=$2; shift;;\n"
                                 "  esac\n"
                                 "  shift\n"
                                 "done\n"
                                 "echo $$ >> '" + (root_ / "pids").string() + "'\n"
                                 "case \"$seed\" in\n"
                                 "  1) echo '{\"level\": '$level', \"won\": true, \"gameSeconds\": 90, \"trainHp\": 400, "
                                 "\"trainMaxHp\": 500, \"lowestHp\": 350, \"wallSeconds\": 0.1}' > \"$report\"; exit 0;;\n"
                                 "  2) echo 'about to crash'; kill -SEGV $$;;\n"
                                 "  *) exec sleep 60;;\n"
                                 "esac\n";
        // The tool refuses a --game that is not a program, so the script must be executable.
        fs::permissions(script, fs::perms::owner_all);
        return script;
    }

    fs::path root_;
};

TEST_F(AuthorBalance, BadInputIsOneLineAndExitCode2) {
    const struct {
        const char* args;
        const char* mentions;
    } cases[] = {
        {"--policies least,greedy", "unknown policy 'greedy'"},
        {"--campaign-policy none", "--campaign-policy: unknown policy 'none'"},
        {"--levels 11", "level 11 is outside the level table (1 to 10)"},
        {"--levels 0-3", "level 0 is outside the level table"},
        {"--levels 5-2", "'5-2' is not a level or a range"},
        {"--seeds 0", "--seeds: expected 1 or more, got 0"},
        {"--jobs 0", "--jobs: expected 1 or more, got 0"},
        {"-o /proc/railguard-report", "cannot write the report folder '/proc/railguard-report'"},
        {"--game /nonexistent/railguard", "--game: '/nonexistent/railguard' is not a program"},
    };
    for (const auto& c : cases) {
        const fs::path out = root_ / "bad";
        // The case that tests -o brings its own folder; the others get one here.
        auto run = Balance(std::string(c.args) + (std::string(c.args).find("-o ") == 0 ? "" : " -o '" + out.string() + "'"));
        EXPECT_EQ(run.exitCode, 2) << c.args << ": " << run.output;
        // Searching backwards from position 0 can match only at the start, so this tests the
        // prefix.
        EXPECT_EQ(run.output.rfind("railguard-author balance: ", 0), 0u) << c.args << ": " << run.output;
        EXPECT_NE(run.output.find(c.mentions), std::string::npos) << c.args << ": " << run.output;
        // The first newline is also the last character, so there is just one line.
        EXPECT_EQ(run.output.find('\n'), run.output.size() - 1) << c.args << ": one line, got " << run.output;
        EXPECT_FALSE(fs::exists(out / "results.csv")) << c.args << ": nothing is run";
    }
}

TEST_F(AuthorBalance, ACrashedAndAStalledRunAreRowsWithTheirLogs) {
    const fs::path out = root_ / "report";
    // One level, three seeds, one policy and no campaigns make three runs, so results.csv has four
    // lines with the header. The one-second timeout ends the 60-second sleep of seed 3.
    auto run = Balance("--game '" + FakeGame().string() + "' --levels 2 --seeds 3 --policies first --campaigns 0 " +
                       "--jobs 3 --timeout 1 -o '" + out.string() + "'");
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find("2 run(s) stalled or crashed"), std::string::npos) << run.output;
    const std::vector<std::string> lines = ReadLines(out / "results.csv");
    ASSERT_EQ(lines.size(), 4u) << run.output;
    const std::vector<std::string> header = Fields(lines[0]);
    auto column = [&](const std::string& name) {
        // An unknown name gives header.size(), which is past the end of a row, so ask only for
        // columns that exist.
        return static_cast<std::size_t>(std::find(header.begin(), header.end(), name) - header.begin());
    };
    const char* outcomes[] = {"won", "crashed", "stalled"};
    for (int seed = 1; seed <= 3; ++seed) {
        const std::vector<std::string> row = Fields(lines[static_cast<std::size_t>(seed)]);
        ASSERT_EQ(row.size(), header.size()) << lines[static_cast<std::size_t>(seed)];
        EXPECT_EQ(row[column("seed")], std::to_string(seed));
        EXPECT_EQ(row[column("level")], "2");
        EXPECT_EQ(row[column("outcome")], outcomes[seed - 1]);
        EXPECT_TRUE(fs::exists(row[column("log")])) << row[column("log")];
    }
    EXPECT_NE(ReadLines(Fields(lines[2])[column("log")]).at(0).find("about to crash"), std::string::npos);
    EXPECT_TRUE(fs::exists(out / "index.html"));
    EXPECT_NE(run.output.find("| 2 | first | "), std::string::npos) << "the Markdown table is printed";
}

TEST_F(AuthorBalance, CtrlCEndsEveryChildAndKeepsTheRowsWritten) {
    const fs::path out = root_ / "report";
    const std::string game = FakeGame().string();
    const std::string author = RG_AUTHOR_PATH, log = (root_ / "author.log").string();
    // Four jobs for four seeds start all runs together: seed 1 wins, seed 2 crashes, seeds 3 and 4
    // hang until they are ended.
    std::vector<std::string> args{author, "balance", "--game", game, "--levels", "1", "--seeds", "4",
                                  "--policies", "least", "--campaigns", "0", "--jobs", "4", "-o", out.string()};
    std::vector<char*> argv;
    // The pointers lead into the strings of `args`, which must not change until the spawn is done.
    // The list has to end with a null pointer.
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    // The order matters: output goes to the log first, then error output is made a copy of it. The
    // other way round, errors would go to the test's own output.
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&files, STDOUT_FILENO, STDERR_FILENO);
    pid_t pid = -1;
    ASSERT_EQ(posix_spawn(&pid, author.c_str(), &files, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&files);

    // Wait for the rows of the quick win and the crash, with the two hanging runs under way.
    auto rows = [&] { return ReadLines(out / "results.csv").size(); };
    auto started = [&] { return ReadLines(root_ / "pids").size(); };
    // Waits up to 300 times 50 milliseconds, 15 seconds, for three lines (the header and two rows)
    // and four noted process ids.
    for (int i = 0; i < 300 && (rows() < 3 || started() < 4); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ASSERT_EQ(started(), 4u);
    // Only the tool gets the signal, unlike a Ctrl-C in a terminal, which reaches the whole
    // foreground group. Ending the children is therefore the tool's own work.
    kill(pid, SIGINT);
    int status = 0;
    // waitpid returns 0 while the tool still runs, so this polls for up to 10 seconds instead of
    // blocking forever.
    for (int i = 0; i < 200 && waitpid(pid, &status, WNOHANG) == 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ASSERT_TRUE(WIFEXITED(status)) << "the command ended on Ctrl-C";
    // The shell convention for an end by signal: 128 plus 2, the number of SIGINT.
    EXPECT_EQ(WEXITSTATUS(status), 130);
    for (const std::string& child : ReadLines(root_ / "pids")) {
        // Signal 0 sends nothing and only asks whether the process exists.
        EXPECT_NE(kill(std::stoi(child), 0), 0) << "child " << child << " still runs";
    }
    const std::vector<std::string> lines = ReadLines(out / "results.csv");
    ASSERT_EQ(lines.size(), 3u) << "the header and the two finished runs";
    // The outcome is read by its fixed position, the sixth column, so a new column before it means
    // changing this index.
    EXPECT_EQ(Fields(lines[1])[5], "won");
    EXPECT_EQ(Fields(lines[2])[5], "crashed");
    EXPECT_TRUE(fs::exists(out / "index.html"));
    std::ifstream page(out / "index.html");
    EXPECT_NE(std::string(std::istreambuf_iterator<char>(page), {}).find("interrupted"), std::string::npos);
}

TEST_F(AuthorBalance, TheSameSeedAndPolicyGiveTheSameRows) {
    // Every column but the wall time, the speed and the log path.
    auto rows = [&](const std::string& name) {
        const fs::path out = root_ / name;
        auto run = Balance("--levels 2 --seeds 1 --first-seed 4 --policies random --campaigns 0 --jobs 2 -o '" +
                           out.string() + "'");
        EXPECT_EQ(run.exitCode, 0) << run.output;
        std::vector<std::string> kept;
        for (const std::string& line : ReadLines(out / "results.csv")) {
            std::vector<std::string> fields = Fields(line);
            // Works only while the three columns that vary between runs are the last ones.
            fields.resize(fields.size() - 3);
            std::string joined;
            // Each field gets a comma after it, the last one too, so ",won," finds the outcome as
            // a whole field.
            for (const std::string& field : fields) joined += field + ",";
            kept.push_back(joined);
        }
        return kept;
    };
    const std::vector<std::string> first = rows("first"), again = rows("again");
    // The header and one run. Without this check two empty results would count as equal.
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first, again);
    EXPECT_NE(first[1].find(",won,"), std::string::npos) << first[1];
}

}  // namespace
}  // namespace rg::app
