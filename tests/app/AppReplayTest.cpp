// `railguard --record` and `--replay` on the real binary: a bot's level and a window run driven
// from the X server (keys, a pause, a revival) play back to the same state headless and in a
// window; a replay from other data or another version, or a damaged one, is refused in one line.

#include "RunRailguard.h"

#include "app/CommandLine.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <unistd.h>

namespace rg::app {
namespace {

namespace fs = std::filesystem;
using testing::ChildOutcome;

// Records sessions of the railguard binary, plays them back and compares the final state and frame
// count that each run prints. RunEnd carries that pair from the recording to ExpectReplaysTo,
// which replays headless and, where xvfb-run is installed, in a window too. Replays that must be
// refused are checked for exit code 2 and a single line of output, and the last test only parses
// command lines. The commands pass through a shell, so Quote wraps their paths in single quotes
// and writes a quote inside as '\'': it's becomes 'it'\''s'.
std::string Quote(const std::string& text) {
    std::string out = "'";
    for (const char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// Binary mode keeps the bytes as they are for exact comparison. A file that cannot be opened reads
// as an empty string.
std::string Slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The shell's `command -v` exits with 0 only if it finds the tool. The name goes in unquoted, so
// it must be a plain word.
bool Have(const char* tool) { return std::system(fmt::format("command -v {} >/dev/null 2>&1", tool).c_str()) == 0; }

// "state: train 474 hp, ... hash 20fcdb6adb9dc67c" and the frame count, as the run printed them.
struct RunEnd {
    // Runs from "state:" to the last hash digit. Both fields stay empty if the output has no such
    // text, and they are compared as text only.
    std::string state;
    std::string frames;
};

// `verb` is the word printed before the state, "recorded" or "replayed". The tests assert that the
// recorded state is not empty before using it, so two missing states cannot pass as equal.
RunEnd EndOf(const std::string& output, const char* verb) {
    RunEnd end;
    std::smatch m;
    // The group leaves the verb out, so a recorded state can equal a replayed one, and [^\n]*
    // keeps the match within one line.
    if (std::regex_search(output, m, std::regex(std::string(verb) + R"( (state: [^\n]*hash [0-9a-f]{16}))"))) {
        end.state = m[1];
    }
    if (std::regex_search(output, m, std::regex(R"(ran (\d+) frames)"))) end.frames = m[1];
    return end;
}

class AppReplay : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() / ("rg-replay-" + std::to_string(::getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_);
    }
    void TearDown() override { fs::remove_all(root_); }

    std::string In(const std::string& name) const { return (root_ / name).string(); }

    // `program` under Xvfb, with the assets.
    static ChildOutcome UnderXvfb(const std::string& assets, const std::string& program) {
        // -a picks a free display number, so runs side by side do not collide. The assets are
        // passed through the environment, and `program` goes in as it is, so callers quote its
        // words themselves.
        return testing::RunShell(fmt::format("xvfb-run -a -s '-screen 0 1080x1920x24' env ASAN_OPTIONS=detect_leaks=0 "
                                 "LC_ALL=C.UTF-8 RG_ASSET_DIR={} {}",
                                 Quote(assets), program));
    }
    static ChildOutcome InWindow(const std::string& assets, const std::string& args) {
        return UnderXvfb(assets, Quote(RG_RAILGUARD_PATH) + " " + args);
    }

    // A copy of the assets whose train breaks at the first bites.
    std::string WeakTrainAssets() const {
        const fs::path assets = root_ / "weak-assets";
        fs::copy(RG_ASSET_DIR, assets, fs::copy_options::recursive);
        // Replaces the whole file. It also makes these assets differ from the shipped data, which
        // the window test relies on when it expects a refusal.
        std::ofstream(assets / "data" / "trains.json") << "{\"trains\": [{\"hp\": 4}]}\n";
        return assets.string();
    }

    // `recorded` is the end of the original run, and `assets` must be the data it was recorded
    // with, or the replay is refused.
    void ExpectReplaysTo(const std::string& assets, const std::string& replay, const RunEnd& recorded) {
        const ChildOutcome headless = testing::RunRailguard(assets, "--headless --replay " + Quote(replay));
        ASSERT_EQ(headless.exitCode, 0) << headless.output;
        EXPECT_EQ(EndOf(headless.output, "replayed").state, recorded.state) << headless.output;
        EXPECT_EQ(EndOf(headless.output, "replayed").frames, recorded.frames) << headless.output;
        // Without a virtual display only the headless half is checked, and the test can still
        // pass.
        if (!Have("xvfb-run")) return;
        // The speed differs from that of the recording on purpose: state and frame count must
        // match however fast the replay runs.
        const ChildOutcome window = InWindow(assets, "--mute --speed 40 --replay " + Quote(replay));
        ASSERT_EQ(window.exitCode, 0) << window.output;
        EXPECT_EQ(EndOf(window.output, "replayed").state, recorded.state) << window.output;
        EXPECT_EQ(EndOf(window.output, "replayed").frames, recorded.frames) << window.output;
    }

    fs::path root_;
};

TEST_F(AppReplay, ABotLevelReplaysToTheSameStateHeadlessAndInAWindow) {
    const std::string data = In("data");
    const std::string file = In("bot.replay");
    const ChildOutcome run = testing::RunRailguard(
        RG_ASSET_DIR, fmt::format("--headless --autoplay --seed 11 --data-dir {} --record {}", Quote(data), Quote(file)));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // Makes sure that the recording covers a level played to its win and not just a short run.
    ASSERT_NE(run.output.find("level 1: won"), std::string::npos) << run.output;
    const RunEnd recorded = EndOf(run.output, "recorded");
    ASSERT_FALSE(recorded.state.empty()) << run.output;
    // The session's own copy is the same replay.
    EXPECT_EQ(Slurp(fs::path(data) / "last-session.replay"), Slurp(file));

    // The player's saved values are not the replay's to change.
    const std::string saved = Slurp(fs::path(data) / "prefs.json");
    ExpectReplaysTo(RG_ASSET_DIR, file, recorded);
    // This replay is pointed at the very folder the session was recorded in, where a write to the
    // saved values would show.
    const ChildOutcome intoData =
        testing::RunRailguard(RG_ASSET_DIR, fmt::format("--headless --replay {} --data-dir {}", Quote(file), Quote(data)));
    EXPECT_EQ(intoData.exitCode, 0) << intoData.output;
    EXPECT_EQ(Slurp(fs::path(data) / "prefs.json"), saved);

    // The next session keeps this one as .1.
    const ChildOutcome next = testing::RunRailguard(RG_ASSET_DIR, fmt::format("--headless --seconds 0.5 --data-dir {}", Quote(data)));
    ASSERT_EQ(next.exitCode, 0) << next.output;
    EXPECT_EQ(Slurp(fs::path(data) / "last-session.replay.1"), Slurp(file));
    EXPECT_NE(Slurp(fs::path(data) / "last-session.replay"), Slurp(file));
}

TEST_F(AppReplay, AWindowRunWithKeysAPauseAndARevivalReplaysToTheSameState) {
    // Here the recording itself needs a window and real key events, so there is no headless
    // fallback and the test is skipped.
    if (!Have("xvfb-run") || !Have("xdotool")) GTEST_SKIP() << "needs xvfb-run and xdotool";
    const std::string assets = WeakTrainAssets();
    const std::string file = In("hand.replay");
    const std::string data = In("hand-data");
    // The weak train breaks and the bot watches the revival's video; once it has paid, Escape
    // comes twice from the X server. Waiting for the revival keeps Escape off the video's card,
    // which it would close unpaid.
    const fs::path script = root_ / "hand.sh";
    // The first argument is the event file to watch, the rest is the command to start in the
    // background. The loop polls up to 600 times, 0.1 seconds apart, so for about a minute, and
    // then goes on in either case. The final wait makes the script exit with the game's own exit
    // code.
    std::ofstream(script) << "events=\"$1\"; shift\n\"$@\" &\npid=$!\ni=0\n"
                             "while [ $i -lt 600 ] && ! grep -q LEVEL_REVIVE_ \"$events\" 2>/dev/null; do "
                             "sleep 0.1; i=$((i+1)); done\n"
                             "for i in 1 2; do xdotool key Escape; sleep 1.5; done\nwait $pid\n";
    // The watched analytics.jsonl must lie in the same folder that --data-dir names, or the script
    // would not see the revival.
    const ChildOutcome run = UnderXvfb(
        assets, fmt::format("sh {} {} {} --autoplay --seed 3 --mute --speed 3 --seconds 100 --data-dir {} --record {}",
                            Quote(script.string()), Quote((fs::path(data) / "analytics.jsonl").string()),
                            Quote(RG_RAILGUARD_PATH), Quote(data), Quote(file)));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const RunEnd recorded = EndOf(run.output, "recorded");
    ASSERT_FALSE(recorded.state.empty()) << run.output;
    const std::string replay = Slurp(file);
    // Without this check the replay could match although no key had ever reached the window.
    EXPECT_NE(replay.find("\nb k escape 1 0\n"), std::string::npos) << "the keys came from the window";
    // The script sends its keys even if its wait ran out, so the revival has to be proved here.
    EXPECT_NE(Slurp(fs::path(data) / "analytics.jsonl").find("LEVEL_REVIVE_"), std::string::npos) << "a revival\n" << run.output;
    ExpectReplaysTo(assets, file, recorded);

    // Other data: refused in one line naming the difference.
    const ChildOutcome other = testing::RunRailguard(RG_ASSET_DIR, "--headless --replay " + Quote(file));
    EXPECT_EQ(other.exitCode, 2) << other.output;
    EXPECT_NE(other.output.find("was recorded with other game data (data hash "), std::string::npos) << other.output;
    // One newline in the whole output means one line, with no usage text or second message.
    EXPECT_EQ(std::count(other.output.begin(), other.output.end(), '\n'), 1) << other.output;
}

TEST_F(AppReplay, AnotherVersionOrADamagedFileIsRefusedInOneLine) {
    const std::string file = In("short.replay");
    const ChildOutcome run = testing::RunRailguard(
        RG_ASSET_DIR, fmt::format("--headless --seconds 1 --data-dir {} --record {}", Quote(In("d")), Quote(file)));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::string text = Slurp(file);

    // `what` labels failures and also names the replay file. One name contains a space, so the
    // path needs Quote.
    struct Case {
        const char* what;
        std::string text;
        const char* message;
    };
    std::string older = text;
    // "version 1.0.0" is 13 characters long, as is its replacement. If the text is missing,
    // replace throws and the test fails, so these strings must follow the program's version.
    older.replace(older.find("version 1.0.0"), 13, "version 0.9.0");
    std::string garbled = text;
    // Takes the first line after "frames" that is just "f" and adds a value. In "f 1/120" the
    // value starts at column 3, the column that the expected message names.
    garbled.replace(garbled.find("\nf\n", garbled.find("frames")), 3, "\nf 1/120\n");
    // The junk gives its length, 7, because it contains zero bytes that would end a plain C
    // string. Its literal is split after \x7f because the E would otherwise be read as another hex
    // digit.
    const std::vector<Case> cases{
        {"version", older, "was recorded by railguard 0.9.0, this is railguard 1.0.0"},
        {"damaged", garbled, "is damaged at line 12, column 3: a time step"},
        {"binary junk", std::string("\x7f" "ELF\0\0\x01", 7), "is not a railguard replay"},
    };
    for (const Case& c : cases) {
        const std::string path = In(std::string(c.what) + ".replay");
        std::ofstream(path, std::ios::binary) << c.text;
        const ChildOutcome replay = testing::RunRailguard(RG_ASSET_DIR, "--headless --replay " + Quote(path));
        EXPECT_EQ(replay.exitCode, 2) << c.what << ": " << replay.output;
        EXPECT_NE(replay.output.find(c.message), std::string::npos) << c.what << ": " << replay.output;
        EXPECT_NE(replay.output.find(path), std::string::npos) << c.what << ": " << replay.output;
        EXPECT_EQ(std::count(replay.output.begin(), replay.output.end(), '\n'), 1) << c.what << ": " << replay.output;
    }
}

// Parses in this process and starts no game, so the file "r" need not exist.
TEST(ReplayCommandLine, AReplayBringsItsOwnInputsSeedAndSettings) {
    const std::vector<std::vector<const char*>> refused{
        {"railguard", "--replay", "r", "--autoplay"}, {"railguard", "--replay", "r", "--seed", "3"},
        {"railguard", "--replay", "r", "--record", "s"}, {"railguard", "--replay", "r", "--offline"},
        {"railguard", "--record", "r", "--demo"},       {"railguard", "--replay", ""},
    };
    for (const auto& args : refused) {
        const ParseOutcome parsed = ParseCommandLine(static_cast<int>(args.size()), args.data());
        // The label is the option that clashes, the fourth word. The case with the empty file name
        // has only three words and falls back to the second.
        EXPECT_EQ(parsed.exitCode, 2) << args[3 < args.size() ? 3 : 1];
    }
    // Options that change only how a replay is shown, not what happens in it, are accepted.
    const std::vector<const char*> ok{"railguard", "--replay", "r", "--headless", "--speed", "4"};
    const ParseOutcome parsed = ParseCommandLine(static_cast<int>(ok.size()), ok.data());
    EXPECT_FALSE(parsed.exitCode) << parsed.message;
    EXPECT_EQ(parsed.options.replay, "r");
}

}  // namespace
}  // namespace rg::app
