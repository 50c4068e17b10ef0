// Replay files: what is written reads back bit for bit, and a damaged file is named with the line
// and column of its first fault, never trusted.

#include "app/ReplayFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <unistd.h>

namespace rg::app {
namespace {

namespace fs = std::filesystem;
using platform::AppPauseState;
using platform::GamepadButton;
using platform::GamepadEventKind;
using platform::Key;
using platform::PointerPhase;

// Builds a finger event. The last argument only sets the duringScene flag, which is stored with
// the event and has to survive the file as well.
ReplayEvent Pointer(PointerPhase phase, float x, float y, bool during) {
    ReplayEvent e;
    e.kind = ReplayEvent::Kind::Pointer;
    e.pointer = {phase, {x, y}};
    e.duringScene = during;
    return e;
}

// The folder carries the process id, so test processes running at the same time do not share it.
// Within one process the tests run one after another, and each removes the folder when it ends.
class ReplayFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("rg-replay-file-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string Path(const std::string& name) const { return (dir_ / name).string(); }

    fs::path dir_;
};

// The header every damaged-file case below starts from.
constexpr std::string_view kHeader =
    "railguard-replay 1\nversion 1.0.0\ndata 00000000000000ff\nseed 7\nclock 5\noffline 0\n"
    "remote-config -\nad-network -\nprefs {\"CurrentCoin\": 3}\nframes\n";

// Sends a header, eight inputs and five time steps through the writer and back through the reader,
// with values picked to break a lossy format.
TEST_F(ReplayFileTest, WhatIsWrittenReadsBackExactly) {
    ReplayHeader header;
    header.version = "1.0.0";
    header.dataHash = 0xfedcba9876543210ull;
    // The largest unsigned 64-bit number; it would not survive a detour through a signed integer
    // or a double. The hash above has its top bit set for the same reason.
    header.seed = 18446744073709551615ull;
    header.clockStart = 639028656000000000;
    header.offline = true;
    header.adNetwork = "/tmp/no fill.json";  // a space in a path survives
    // A number and a text, the text with quotes and non-ASCII characters, so that escaping is
    // covered along with the type of each value.
    header.prefs = {{"CurrentCoin", std::int64_t{12}}, {"Name", std::string("列车 \"A\"")}};

    std::vector<ReplayEvent> events;
    // The coordinates are awkward to print: a negative zero, a third, which has no finite decimal
    // form, and a very small number.
    events.push_back(Pointer(PointerPhase::Down, 270.123456f, -0.0f, false));
    events.push_back(Pointer(PointerPhase::Drag, 1.0f / 3.0f, 959.99f, true));
    events.push_back(Pointer(PointerPhase::Up, -12.5f, 1e-7f, true));
    ReplayEvent key;
    key.kind = ReplayEvent::Kind::Key;
    key.key = {Key::Escape, true, true};
    events.push_back(key);
    ReplayEvent pad;
    pad.kind = ReplayEvent::Kind::Gamepad;
    pad.gamepad = {GamepadEventKind::Button, GamepadButton::DpadLeft, true, {}};
    // push_back stores a copy, so the same variable can be refilled for the next gamepad events.
    events.push_back(pad);
    pad.gamepad = {GamepadEventKind::Stick, GamepadButton::A, false, {-1.0f, 0.70710677f}};
    events.push_back(pad);
    pad.gamepad = {GamepadEventKind::Removed, GamepadButton::A, false, {}};
    events.push_back(pad);
    ReplayEvent window;
    window.kind = ReplayEvent::Kind::Window;
    window.window = AppPauseState::WindowChange::Minimise;
    window.windowValue = true;
    events.push_back(window);

    // Steps as a window makes them: uneven, some repeated (written once).
    const std::vector<double> steps{1.0 / 120, 1.0 / 120, 0.016666666666666666, 0.0041234567891, 0.0041234567891};
    std::string error;
    auto writer = ReplayWriter::Create(Path("a.replay"), header, error);
    ASSERT_TRUE(writer) << error;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        // The frame is written before its inputs, since an input belongs to the last frame begun.
        // All eight go into the second frame (i == 1).
        writer->Frame(steps[i]);
        if (i == 1) {
            for (const ReplayEvent& e : events) writer->Event(e);
        }
    }
    // Has to come before reading: a file without its end line still loads, but not as complete.
    ASSERT_TRUE(writer->Finish());

    const ReplayLoad loaded = ReadReplay(Path("a.replay"));
    ASSERT_TRUE(loaded.replay) << loaded.error;
    const Replay& replay = *loaded.replay;
    EXPECT_TRUE(replay.complete);
    EXPECT_EQ(replay.header.version, "1.0.0");
    EXPECT_EQ(replay.header.dataHash, header.dataHash);
    EXPECT_EQ(replay.header.seed, header.seed);
    EXPECT_EQ(replay.header.clockStart, header.clockStart);
    EXPECT_TRUE(replay.header.offline);
    // Never set above, so its absence has to survive the round trip too.
    EXPECT_FALSE(replay.header.remoteConfig);
    EXPECT_EQ(replay.header.adNetwork, header.adNetwork);
    EXPECT_EQ(replay.header.prefs, header.prefs);
    // Compared exactly on purpose: a step that is off by the last bit would make the replay drift
    // from the recorded session. Repeated steps must come back as separate entries.
    EXPECT_EQ(replay.steps, steps);
    ASSERT_EQ(replay.events.size(), events.size());
    for (std::size_t i = 0; i < events.size(); ++i) EXPECT_TRUE(replay.events[i] == events[i]) << "input " << i;
    // For each frame, the number of inputs before it. Frames 0 and 1 both start at 0; the eight
    // inputs of frame 1 push the start of frames 2, 3 and 4 to 8. A frame's inputs end where the
    // next frame's begin.
    EXPECT_EQ(replay.firstEvent, (std::vector<std::uint32_t>{0, 0, 8, 8, 8}));
}

TEST(ReplayParse, ADamagedFileNamesItsLineAndColumn) {
    struct Case {
        const char* what;
        std::string text;
        const char* message;
    };
    const std::string h(kHeader);
    // Columns count from 1 and point at the offending value: in "b k tab 1 0" the key name starts
    // at column 5. A missing value is reported just past the end of the line, so "a p d 0x1p+0",
    // 12 characters long, gives column 13. A bare "f" repeats the previous step, which the first
    // frame does not have. The hexadecimal step 0x1.c2p+11 is 1.7578125 times 2048, or 3600
    // seconds.
    const std::vector<Case> cases{
        {"not a replay", "{\"CurrentCoin\": 1}\n", "is not a railguard replay"},
        {"empty", "", "is not a railguard replay"},
        {"header cut short", "railguard-replay 1\nversion 1.0.0\n", "line 3, column 1: the 'data' line expected"},
        {"field out of order", "railguard-replay 1\nseed 7\n", "line 2, column 1: 'version' expected"},
        {"short data hash", "railguard-replay 1\nversion 1\ndata 12\n", "line 3, column 6: the data hash"},
        {"negative seed", "railguard-replay 1\nversion 1\ndata 00000000000000ff\nseed -1\n", "line 4, column 6"},
        {"unreadable prefs", h.substr(0, h.find("prefs")) + "prefs [1, 2]\nframes\n", "line 9, column 7: the saved values"},
        {"input before a frame", h + "b k escape 1 0\n", "line 11, column 1: an input before the first frame"},
        {"first frame without step", h + "f\n", "line 11, column 2: the first frame needs its time step"},
        {"zero step", h + "f 0x0p+0\n", "line 11, column 3: a time step above 0"},
        {"decimal step", h + "f 0.008\n", "line 11, column 3"},
        {"step of an hour", h + "f 0x1.c2p+11\n", "line 11, column 3"},
        {"not a number", h + "f nan\n", "line 11, column 3"},
        {"unknown line", h + "f 0x1p-7\nz\n", "line 12, column 1: a frame ('f'), an input"},
        {"unknown key", h + "f 0x1p-7\nb k tab 1 0\n", "line 12, column 5: no key is called 'tab'"},
        {"bad finger phase", h + "f 0x1p-7\na p x 0x1p+0 0x1p+0\n", "line 12, column 5"},
        {"coordinate missing", h + "f 0x1p-7\na p d 0x1p+0\n", "line 12, column 13: a coordinate"},
        {"coordinate far away", h + "f 0x1p-7\na p d 0x1p+40 0x1p+0\n", "line 12, column 7"},
        {"stick beyond its range", h + "f 0x1p-7\nb g stick 0x1p+1 0x0p+0\n", "the stick's axes go from -1 to 1"},
        {"unknown pad button", h + "f 0x1p-7\nb g button x 1\n", "line 12, column 12: no gamepad button"},
        {"trailing value", h + "f 0x1p-7\nb g added 1\n", "line 12, column 11: the input's line goes on"},
        {"end with the wrong count", h + "f 0x1p-7\nf\nend 3\n", "line 13, column 5: the file holds 2 frames"},
        {"after the end", h + "f 0x1p-7\nend 1\nf\n", "line 13, column 1: nothing may follow the end line"},
    };
    for (const Case& c : cases) {
        const ReplayLoad loaded = ParseReplay(c.text, "x.replay");
        EXPECT_FALSE(loaded.replay) << c.what;
        EXPECT_NE(loaded.error.find(c.message), std::string::npos) << c.what << ": " << loaded.error;
        // The text comes from memory, but the error must still carry the name passed in.
        EXPECT_NE(loaded.error.find("x.replay"), std::string::npos) << c.what << ": " << loaded.error;
    }
}

// The last line has no line break and is dropped, not reported. That leaves two frames, the second
// repeating the step of 1/128 s, and the one key input between them.
TEST(ReplayParse, ASessionThatStoppedEarlyStillPlaysItsWholeFrames) {
    // A crash leaves no end line and perhaps half a line.
    const ReplayLoad loaded = ParseReplay(std::string(kHeader) + "f 0x1p-7\nb k m 1 0\nf\nb p d 0x1p+", "cut.replay");
    ASSERT_TRUE(loaded.replay) << loaded.error;
    // This flag is how a caller can tell a cut session from a finished one.
    EXPECT_FALSE(loaded.replay->complete);
    EXPECT_EQ(loaded.replay->Frames(), 2u);
    EXPECT_EQ(loaded.replay->events.size(), 1u);
}

TEST(ReplayParse, TooManyInputsInOneFrameAreRefused) {
    std::string text(kHeader);
    text += "f 0x1p-7\n";
    // The loop runs to the limit inclusive, so it writes 1025 inputs, one more than the 1024
    // allowed.
    for (std::size_t i = 0; i <= ReplayLimits::kMaxEventsPerFrame; ++i) text += "b k m 1 0\n";
    const ReplayLoad loaded = ParseReplay(text, "flood.replay");
    EXPECT_FALSE(loaded.replay);
    EXPECT_NE(loaded.error.find("more than 1024 inputs in one frame"), std::string::npos) << loaded.error;
}

TEST(ReplayParse, AnyMangledFileIsEitherReadOrNamedNeverTrusted) {
    std::string text(kHeader);
    text += "f 0x1.1111111111111p-7\nb p d 0x1.0ep+8 0x1.9p+9\na p m -0x1p+2 0x1p+0\nf\nb g stick 0x1p-1 -0x1p-1\n"
            "b w focus 0\nf 0x1p-6\na k escape 1 0\nend 3\n";
    // The text must be valid before it is mangled; otherwise every variant would be refused and
    // the checks on accepted files would never run.
    ASSERT_TRUE(ParseReplay(text, "x.replay").replay);
    // A fixed seed, so a failure shows up again on the next run.
    std::mt19937 random(5);
    for (int i = 0; i < 3000; ++i) {
        std::string mangled = text;
        // The text is never empty at this point, so the position is always a valid index.
        const std::size_t at = random() % mangled.size();
        switch (random() % 3) {
            case 0: mangled.resize(at); break;
            case 1: mangled[at] = static_cast<char>(random() % 256); break;
            // Repeats a piece of the text of up to 39 characters somewhere else, which can double
            // a line or split one. The other cases cut the text short, possibly to nothing, or
            // overwrite one byte with any value.
            case 2: mangled.insert(at, mangled.substr(random() % mangled.size(), random() % 40)); break;
        }
        const ReplayLoad loaded = ParseReplay(mangled, "x.replay");
        if (!loaded.replay) {
            EXPECT_NE(loaded.error.find("x.replay"), std::string::npos) << loaded.error;
            // A refusal that names the file is a good result. Only texts that were accepted go on
            // to the checks below.
            continue;
        }
        // What is read keeps to the limits.
        for (const double step : loaded.replay->steps) EXPECT_TRUE(step > 0 && step <= ReplayLimits::kMaxStep);
        // Both lists hold one entry per frame; a reader of the replay uses the same index for
        // both.
        EXPECT_EQ(loaded.replay->steps.size(), loaded.replay->firstEvent.size());
    }
}

TEST_F(ReplayFileTest, AFileTooLargeOrMissingIsRefusedBeforeReading) {
    const std::string big = Path("big.replay");
    {
        // The block closes the stream, so the header is written out before the file is resized.
        std::ofstream out(big);
        out << kHeader;
    }
    // One byte over the limit. The file starts with a valid header, so its size is the reason for
    // the refusal.
    fs::resize_file(big, ReplayLimits::kMaxFileBytes + 1);  // sparse: nothing is really written
    ReplayLoad loaded = ReadReplay(big);
    EXPECT_FALSE(loaded.replay);
    EXPECT_NE(loaded.error.find("is too large"), std::string::npos) << loaded.error;

    loaded = ReadReplay(Path("none.replay"));
    EXPECT_FALSE(loaded.replay);
    EXPECT_NE(loaded.error.find("no such file"), std::string::npos) << loaded.error;
    // An existing directory, which must be told apart from a missing file.
    loaded = ReadReplay(dir_.string());
    EXPECT_NE(loaded.error.find("not a file"), std::string::npos) << loaded.error;
}

}  // namespace
}  // namespace rg::app
