// Screenshots: where `--screenshot FILE --screenshot-at ...` writes and when, and the real
// railguard binary writing the window as a PNG under Xvfb (skipped when xvfb-run is missing).

#include "app/ScreenshotSchedule.h"

#include <SDL.h>
#include <SDL_image.h>
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <ostream>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace rg::app {
namespace {

struct PathCase {
    const char* file;
    int number;
    const char* expected;
};

// GoogleTest calls this to describe the parameter; without it a failure would show the raw bytes
// of the struct.
void PrintTo(const PathCase& c, std::ostream* os) { *os << c.file; }

class NumberedScreenshotPath : public ::testing::TestWithParam<PathCase> {};

TEST_P(NumberedScreenshotPath, GoesBeforeTheExtension) {
    const PathCase& c = GetParam();
    EXPECT_EQ(ScreenshotSchedule::NumberedPath(c.file, c.number), c.expected);
}

// The number goes before the last dot of the file name: "a.b.png" with 12 becomes "a.b-12.png". A
// dot in a folder name, as in "my.shots/out", does not count, and neither does the leading dot of
// ".hidden", so both get the number at the end.
INSTANTIATE_TEST_SUITE_P(Paths, NumberedScreenshotPath,
                         ::testing::Values(PathCase{"out.png", 1, "out-1.png"},
                                           PathCase{"shots/out.png", 2, "shots/out-2.png"},
                                           PathCase{"out", 3, "out-3"},
                                           PathCase{"my.shots/out", 1, "my.shots/out-1"},
                                           PathCase{"a.b.png", 12, "a.b-12.png"},
                                           PathCase{"dir/.hidden", 1, "dir/.hidden-1"}));

// With a single time the name stays as given, without a number. The time is inclusive, so 1.0 is
// due at 1.0 but not at 0.99, and once handed out it does not come back at 2.0.
TEST(ScreenshotSchedule, OneTimeWritesTheFileItself) {
    ScreenshotSchedule schedule("out.png", {1.0});
    EXPECT_TRUE(schedule.Due(0.99).empty());
    EXPECT_EQ(schedule.Due(1.0), std::vector<std::string>{"out.png"});
    EXPECT_TRUE(schedule.Finished());
    EXPECT_TRUE(schedule.Due(2.0).empty());
}

TEST(ScreenshotSchedule, AListNumbersItsFilesAndCatchesUpWithinOneFrame) {
    ScreenshotSchedule schedule("out.png", {1, 5.5, 5.51, 30});
    // Frames seldom land exactly on a time, so the first one at or after it takes the picture:
    // 1.004 serves the entry for 1.
    EXPECT_EQ(schedule.Due(1.004), std::vector<std::string>{"out-1.png"});
    EXPECT_TRUE(schedule.Due(5.0).empty());
    // One slow frame passed two times: both come from that frame, in order.
    EXPECT_EQ(schedule.Due(5.6), (std::vector<std::string>{"out-2.png", "out-3.png"}));
    // The entry for 30 is still open, so three files out of four do not finish the schedule.
    EXPECT_FALSE(schedule.Finished());
    EXPECT_EQ(schedule.Due(30.0), std::vector<std::string>{"out-4.png"});
    EXPECT_TRUE(schedule.Finished());
}

// Finished means that a schedule was worked off, not just that nothing is waiting. A caller that
// quits on it would otherwise quit at once when no screenshot was asked for.
TEST(ScreenshotSchedule, NoScheduleNeverFinishes) {
    ScreenshotSchedule none;
    EXPECT_TRUE(none.Due(100).empty());
    EXPECT_FALSE(none.Finished());
}

// Wraps a word in single quotes for the shell. Nothing can be escaped inside them, so a quote in
// the text closes the string, adds an escaped quote and opens it again: it's becomes 'it'\''s'.
std::string ShellQuote(const std::string& s) {
    std::string out = "'";
    for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

struct FreeSurface {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};

TEST(AppScreenshot, RailguardWritesTheWindowAsAPngUnderXvfb) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) {
        GTEST_SKIP() << "xvfb-run is not installed (make test installs xvfb and xauth)";
    }
    const std::filesystem::path dir =
        std::filesystem::path(::testing::TempDir()) / fmt::format("railguard-shot-{}", ::getpid());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::string png = (dir / "out.png").string();
    const std::string output = (dir / "output.txt").string();
    // The GL driver under Xvfb leaks inside libraries it unloads again, where no report can name
    // it; our own code's leaks are checked by the in-process window tests.
    std::string asan = std::getenv("ASAN_OPTIONS") ? std::getenv("ASAN_OPTIONS") : "";
    // Sanitizer options are separated by colons. The new one is added at the end, so that options
    // already set in the environment are kept and this one still has the last word.
    asan += asan.empty() ? "detect_leaks=0" : ":detect_leaks=0";
    // The -a switch picks a free display number, so parallel runs do not collide. The virtual
    // screen is larger than the 540x960 window expected below. Output goes to a file because
    // std::system returns only the status.
    const std::string command = fmt::format(
        "xvfb-run -a -s '-screen 0 1080x1920x24' env ASAN_OPTIONS={} {} --screenshot {} "
        "--screenshot-at 1 --data-dir {} >{} 2>&1",
        ShellQuote(asan), ShellQuote(RG_RAILGUARD_PATH), ShellQuote(png), ShellQuote((dir / "data").string()),
        ShellQuote(output));
    const int status = std::system(command.c_str());
    std::ifstream log(output);
    std::stringstream text;
    text << log.rdbuf();
    // WEXITSTATUS means something only after a normal exit, so WIFEXITED has to be asked first. A
    // failure prints the command and everything the child wrote.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command << "\n" << text.str();

    std::unique_ptr<SDL_Surface, FreeSurface> loaded(IMG_Load(png.c_str()));
    ASSERT_TRUE(loaded) << IMG_GetError();
    EXPECT_EQ(loaded->w, 540);
    EXPECT_EQ(loaded->h, 960);
    // Whatever pixel format the PNG loads as, the copy has 32 bits per pixel, which lets the loop
    // compare whole pixels as integers.
    std::unique_ptr<SDL_Surface, FreeSurface> rgba(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ABGR8888, 0));
    ASSERT_TRUE(rgba);
    std::set<Uint32> colours;
    long differing = 0;
    const auto* first = static_cast<const Uint32*>(rgba->pixels);
    for (int y = 0; y < rgba->h; ++y) {
        // Rows are pitch bytes apart, which may be more than four times the width, so the step is
        // made in bytes before the cast.
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch);
        for (int x = 0; x < rgba->w; ++x) {
            colours.insert(row[x]);
            // Counted against the top left pixel, which stands for the background.
            if (row[x] != *first) ++differing;
        }
    }
    EXPECT_GE(colours.size(), 3u) << "a blank picture";
    // One percent of 540 x 960 is 5184 pixels. Counting colours alone would let a flat picture
    // with a few stray pixels pass.
    EXPECT_GT(differing, rgba->w * rgba->h / 100) << "almost one flat colour";
    // Xvfb has no window manager: the window counts as focused from the start, so the run
    // neither paused nor resumed.
    std::ifstream gameLog(dir / "data" / "railguard.log");
    std::stringstream lines;
    lines << gameLog.rdbuf();
    EXPECT_NE(lines.str().find("Screenshot saved"), std::string::npos) << lines.str();
    EXPECT_EQ(lines.str().find("App paused"), std::string::npos) << lines.str();
    EXPECT_EQ(lines.str().find("App resumed"), std::string::npos) << lines.str();
    // Reached only when no ASSERT failed; after a fatal failure the folder stays, with the picture
    // and the logs in it.
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace rg::app
