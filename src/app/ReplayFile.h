#pragma once
// A replay on disk: a text file a person can read. A header (the version, the data's hash, the
// seed, the ads' clock start, the options that change a run, the saved values at the start),
// then one line per frame ("f" and its time step, left out when it equals the one before) and
// after it the inputs that arrived for it, each marked "b" (before the scene's frame: the window's
// events, the ad's taps) or "a" (during it: what the bot pressed). Numbers that must come back
// bit for bit are written in hexadecimal floating point.
//
//   railguard-replay 1
//   version 1.0.0
//   data 3f2a...
//   seed 7
//   ...
//   f 0x1.1111111111111p-7
//   b p d 0x1.0ep+8 0x1.9p+9
//   f
//   end 2

#include "platform/PrefsFile.h"
#include "platform/input/GamepadEvent.h"
#include "platform/input/PointerEvent.h"
#include "platform/window/AppPauseState.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rg::app {

struct ReplayEvent {
    enum class Kind { Pointer, Key, Gamepad, Window };
    Kind kind = Kind::Pointer;
    bool duringScene = false;  // arrived while the scene's frame ran
    platform::PointerEvent pointer;
    platform::KeyEvent key;
    platform::GamepadEvent gamepad;
    platform::AppPauseState::WindowChange window = platform::AppPauseState::WindowChange::Focus;
    bool windowValue = false;

    bool operator==(const ReplayEvent& other) const;
};

struct ReplayHeader {
    std::string version;
    std::uint64_t dataHash = 0;
    std::uint64_t seed = 0;
    std::int64_t clockStart = 0;  // local date-time ticks the ads' clock starts from
    bool offline = false;
    std::optional<std::string> remoteConfig;
    std::optional<std::string> adNetwork;
    platform::KeyValueMap prefs;
};

struct Replay {
    ReplayHeader header;
    std::vector<double> steps;               // one per frame
    std::vector<std::uint32_t> firstEvent;   // per frame, into `events`
    std::vector<ReplayEvent> events;
    bool complete = false;                   // the file ends with its "end" line

    std::size_t Frames() const { return steps.size(); }
};

struct ReplayLimits {
    // A day of frames at 120 a second is far more than any session; a larger file is not ours.
    static constexpr std::uintmax_t kMaxFileBytes = 64u << 20;
    static constexpr std::size_t kMaxFrames = 12'000'000;
    static constexpr std::size_t kMaxEventsPerFrame = 1024;
    static constexpr std::size_t kMaxLineBytes = 1u << 20;  // the saved values' line
    static constexpr double kMaxStep = 1.0;
    static constexpr float kMaxCoordinate = 1e6f;
};

struct ReplayLoad {
    std::optional<Replay> replay;
    std::string error;  // names the file and, for a damaged one, the line and column
};

// Reads and checks a replay; never trusts the file.
ReplayLoad ReadReplay(const std::string& path);
// The same from text already read (`name` goes into the messages).
ReplayLoad ParseReplay(std::string_view text, const std::string& name);

// Writes a replay as the session runs, so a session that crashes leaves all but its last moments.
// Stops writing (and logs it) once the file reaches the size a reader accepts.
class ReplayWriter {
public:
    // Null with `error` set when the file cannot be created.
    static std::unique_ptr<ReplayWriter> Create(const std::string& path, const ReplayHeader& header,
                                                std::string& error);
    ~ReplayWriter();
    ReplayWriter(const ReplayWriter&) = delete;
    ReplayWriter& operator=(const ReplayWriter&) = delete;

    void Frame(double step);
    void Event(const ReplayEvent& event);
    // Writes the last line and closes the file; returns false when a write failed.
    bool Finish();

    const std::string& Path() const { return path_; }
    std::uint64_t FramesWritten() const { return frames_; }

private:
    struct Close {
        void operator()(std::FILE* file) const;
    };
    ReplayWriter(std::string path, std::FILE* file);
    void Write(std::string_view text);

    std::string path_;
    std::unique_ptr<std::FILE, Close> file_;
    std::uintmax_t bytes_ = 0;
    std::uint64_t frames_ = 0;
    std::size_t eventsInFrame_ = 0;
    double lastStep_ = -1;
    bool full_ = false;
    bool failed_ = false;
};

}  // namespace rg::app
