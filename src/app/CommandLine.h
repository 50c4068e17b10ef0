#pragma once
// The command line of railguard: every flag, parsed with its checks. A bad flag or value ends
// in one line naming the flag and what was wrong, and exit code 2.

#include "app/AutoplayScreens.h"
#include "core/Strings.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rg::app {

struct WindowSize {
    int width = 540;
    int height = 960;
    constexpr bool operator==(const WindowSize&) const = default;
};

struct Options {
    bool headless = false;
    std::optional<std::uint64_t> seed;
    std::optional<std::string> dataDir;
    double speed = 1.0;
    double seconds = -1;  // negative: run until quit
    bool verbose = false;
    WindowSize window;
    bool fullscreen = false;
    bool mute = false;
    // The texts' language; when not given, the saved choice, else the locale.
    std::optional<Language> language;
    bool offline = false;
    // The file the local remote configuration server serves; assets/data/remote_config.json
    // when not given.
    std::optional<std::string> remoteConfig;
    // The house-ad network's settings (fill rates, latency, failures); assets/data/ad_network.json
    // when not given.
    std::optional<std::string> adNetwork;
    // Check the designer data and exit (0 when it is sound, 1 with every problem listed).
    bool checkData = false;
    // Run the engine demo instead of the game.
    bool demo = false;
    // Let the bot play, until it has won `levels` levels.
    bool autoplay = false;
    int levels = 1;
    ChoicePolicy botPolicy = ChoicePolicy::Least;
    // With --autoplay: every finished level as one JSON line in this file, with what the printed
    // line leaves out (revivals, lowest health, fight time, abilities, gifts).
    std::optional<std::string> botReport;
    // Start at this level on a profile placed there (checked against the level table at start).
    std::optional<int> startLevel;
    // Write this session's replay to the file (every session also keeps last-session.replay).
    std::optional<std::string> record;
    // Play a replay back instead of taking input; the run is the recorded one.
    std::optional<std::string> replay;
    // Where the screenshots go and at which real seconds of the loop's clock (ascending).
    std::optional<std::string> screenshot;
    std::vector<double> screenshotAt;
};

struct ParseOutcome {
    Options options;
    // When set, the program prints `message` (to stdout for help and version, else stderr)
    // and exits with this code without running the game.
    std::optional<int> exitCode;
    std::string message;
};

ParseOutcome ParseCommandLine(int argc, const char* const* argv);

// "540x960": both sides whole numbers from 1 to 16384.
std::optional<WindowSize> ParseWindowSize(std::string_view text);
// "1,5.5,30": non-negative seconds, each later than the one before.
std::optional<std::vector<double>> ParseSecondsList(std::string_view text);

}  // namespace rg::app
