/*
 * Turns argv into an Options value and, when the program should stop early, an exit code with its
 * message. CLI11 writes most values straight into Options; the window size, language, screenshot
 * times and bot policy first land in local strings and are converted once the parse has succeeded.
 * Rules that involve two flags also run after the parse, when it is known which flags were given.
 * Help, version and each kind of error leave the try block as exceptions and become an outcome in
 * its handlers, so the caller does the printing and exiting.
 */
#include "app/CommandLine.h"

#include "platform/Version.h"

#include <CLI/CLI.hpp>

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace rg::app {
namespace {

// The largest accepted side, inclusive; the --window error text prints this same constant, so
// limit and message change together.
constexpr int kMaxWindowSide = 16384;
// Past this a window run cannot keep up with its own clock and stops answering.
constexpr double kMaxSpeed = 64;

// The whole of `text` as a whole number, or nothing.
std::optional<int> WholeNumber(std::string_view text) {
    // from_chars takes a minus sign but no plus sign and no leading space, and it reports a value
    // too large for int as an error. Comparing ptr with end refuses leftovers: "540px" stops at
    // the "p" and yields nothing.
    int value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc{} || ptr != end) return std::nullopt;
    return value;
}

// The whole of `text` as a finite number, or nothing.
std::optional<double> Number(std::string_view text) {
    // Forms such as "1e3" are accepted. from_chars also reads "inf" and "nan" as valid doubles,
    // which is why the result must pass isfinite: a NaN would slip through range tests written as
    // "refuse if below".
    double value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc{} || ptr != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

// Checks a number before CLI11 converts it, so the message says what is expected.
CLI::Validator NumberCheck(bool zeroAllowed, std::optional<double> most = {}) {
    // CLI11 takes an empty returned string as success and any other text as the error. Used in two
    // ways here: --speed takes numbers above 0 up to 64, and --seconds takes 0 or more with no
    // upper limit, so the negative default of seconds can't be typed and keeps meaning "no limit".
    return CLI::Validator(
        [zeroAllowed, most](std::string& text) -> std::string {
            auto value = Number(text);
            // The upper bound is inclusive: for --speed, 64 passes while 0 and 64.5 are refused.
            if (value && (zeroAllowed ? *value >= 0 : *value > 0) && (!most || *value <= *most)) return {};
            if (most) return fmt::format("expected a number above 0 and at most {}, got '{}'", *most, text);
            return fmt::format("expected a number {}, got '{}'", zeroAllowed ? "of 0 or more" : "above 0", text);
        },
        "");
}

// The flags that take a value; a value that looks like a flag means the value was left out
// ("--remote-config --headless" must not read a file named "--headless").
constexpr std::array<std::string_view, 10> kValueFlags = {
    "--seed",          "--data-dir",   "--speed",      "--seconds",       "--window",
    "--remote-config", "--ad-network", "--screenshot", "--screenshot-at", "--levels"};

// Looks only at a listed flag followed by a separate argument. The joined form "--seed=5" matches
// no entry and goes to CLI11 as it is, and so does a listed flag at the very end, which has no
// next argument to look at.
std::optional<std::string> FlagTakenAsValue(int argc, const char* const* argv) {
    for (int i = 1; i + 1 < argc; ++i) {
        const std::string_view flag = argv[i];
        const std::string_view next = argv[i + 1];
        // After a bare "--" the arguments are no longer flags, so the search ends there.
        if (flag == "--") return std::nullopt;
        // Only a double dash counts as a flag, so "--seconds -5" passes here and is left to the
        // number check.
        if (std::find(kValueFlags.begin(), kValueFlags.end(), flag) != kValueFlags.end() && next.starts_with("--")) {
            return fmt::format("{}: expected a value, got the flag '{}'", flag, next);
        }
    }
    return std::nullopt;
}

// Carries a complaint of this file's own checks out of the try block in ParseCommandLine. It is
// unrelated to CLI11's exception types, so it needs its own handler there.
struct UsageError {
    std::string text;
};

}  // namespace

// Splits at the first "x" or "X": "540x960" gives "540" and "960". A second separator stays in the
// height part, so "1x2x3" fails on "2x3", and a missing side fails as an empty number.
std::optional<WindowSize> ParseWindowSize(std::string_view text) {
    const auto x = text.find_first_of("xX");
    if (x == std::string_view::npos) return std::nullopt;
    auto width = WholeNumber(text.substr(0, x));
    auto height = WholeNumber(text.substr(x + 1));
    if (!width || !height) return std::nullopt;
    if (*width < 1 || *height < 1 || *width > kMaxWindowSide || *height > kMaxWindowSide) return std::nullopt;
    return WindowSize{*width, *height};
}

// Takes one piece per turn: "1,5.5,30" yields 1, then 5.5, then 30. A successful result holds at
// least one value, because empty text already fails as a number; callers may use back() on it.
std::optional<std::vector<double>> ParseSecondsList(std::string_view text) {
    std::vector<double> out;
    while (true) {
        const auto comma = text.find(',');
        // Without a comma left, find returns npos and substr takes the whole rest, which is the
        // last piece. A trailing comma, as in "1,", leaves an empty piece and refuses the list.
        auto value = Number(text.substr(0, comma));
        if (!value || *value < 0) return std::nullopt;
        // Strictly ascending, so repeated times are refused too and the last entry is the latest.
        if (!out.empty() && *value <= out.back()) return std::nullopt;
        out.push_back(*value);
        if (comma == std::string_view::npos) break;
        text.remove_prefix(comma + 1);
    }
    return out;
}

// On success exitCode stays unset. When it is set, options may be only partly filled and should
// not be used to start a run.
ParseOutcome ParseCommandLine(int argc, const char* const* argv) {
    ParseOutcome out;
    // CLI11 keeps references to these fields and to the local strings, and writes through them
    // during cli.parse, so they must all live until the parse is done.
    Options& o = out.options;
    std::string window, screenshotAt, language;
    CLI::App cli{"Railguard: guard the train through its checkpoints.", platform::kAppName};
    cli.set_version_flag("--version", platform::kAppVersion, "Print the version and exit");
    cli.add_flag("--headless", o.headless, "Run without a window or audio device");
    cli.add_option("--seed", o.seed, "Seed every random source, so a run can be replayed")
        ->type_name("N")
        ->check(CLI::Validator(
            [](std::string& text) -> std::string {
                // Reading into an unsigned type makes from_chars refuse a minus sign, so "-1" is
                // an error instead of wrapping to a huge seed. The full 64-bit range is allowed.
                std::uint64_t value = 0;
                const char* end = text.data() + text.size();
                auto [ptr, ec] = std::from_chars(text.data(), end, value);
                if (!text.empty() && ec == std::errc{} && ptr == end) return {};
                return fmt::format("expected a whole number of 0 or more, got '{}'", text);
            },
            ""));
    cli.add_option("--data-dir", o.dataDir, "Folder for saved values, the log and analytics")
        ->type_name("DIR");
    cli.add_option("--speed", o.speed, "Run the clock X times faster (game and real time)")
        ->type_name("X")
        ->check(NumberCheck(false, kMaxSpeed));
    cli.add_option("--seconds", o.seconds, "Quit after S seconds of the game's real-time clock")
        ->type_name("S")
        ->check(NumberCheck(true));
    // The option is kept so that count() can later tell a given --window from an absent one.
    auto* windowOption = cli.add_option("--window", window, "Window size in pixels (default 540x960)")->type_name("WxH");
    cli.add_flag("--fullscreen", o.fullscreen, "Start in full screen (F11 or Alt+Enter toggles)");
    cli.add_flag("--mute", o.mute, "No sound at all (the saved sound toggles are kept)");
    cli.add_option("--lang", language, "Show the texts in this language (default: the saved choice, else the locale)")
        ->type_name("en|zh");
    cli.add_flag("--offline", o.offline, "Behave as if the machine had no network");
    cli.add_option("--remote-config", o.remoteConfig,
                   "The remote configuration server's file (default assets/data/remote_config.json)")
        ->type_name("FILE");
    cli.add_option("--ad-network", o.adNetwork,
                   "The house-ad network's settings: fill, latency, failures (default assets/data/ad_network.json)")
        ->type_name("FILE");
    cli.add_flag("--check-data", o.checkData, "Check the designer data in assets/data, list every problem, exit");
    cli.add_option("--screenshot", o.screenshot, "Write a PNG of the window to FILE, then exit")
        ->type_name("FILE");
    cli.add_option("--screenshot-at", screenshotAt,
                   "Real seconds at which to take it (default 1); a list such as 1,5.5,30 writes "
                   "FILE-1, FILE-2, ... and exits after the last")
        ->type_name("S[,S...]");
    cli.add_flag("--demo", o.demo, "Run the engine demo scene instead of the game");
    cli.add_flag("--autoplay", o.autoplay, "Let a bot play through the same input path a player uses");
    // o.levels is 1 by default, so its value can't show whether the flag was typed; the returned
    // option's count() can, and the check against --autoplay relies on that.
    auto* levels = cli.add_option("--levels", o.levels, "With --autoplay: stop after winning N levels (default 1)")
                       ->type_name("N")
                       ->check(CLI::Validator(
                           [](std::string& text) -> std::string {
                               auto value = WholeNumber(text);
                               if (value && *value >= 1) return {};
                               return fmt::format("expected a whole number of 1 or more, got '{}'", text);
                           },
                           ""));
    std::string policy;
    auto* policyOption = cli.add_option("--bot-policy", policy,
                                        "With --autoplay: how the bot picks a reel's ability: " + PolicyNames() +
                                            " (default least)")
                             ->type_name("NAME");
    auto* report = cli.add_option("--bot-report", o.botReport,
                                  "With --autoplay: write each finished level as a JSON line to FILE")
                       ->type_name("FILE");
    cli.add_option("--level", o.startLevel,
                   "Start at level N: the profile is placed there with the tutorial seen and the coins a "
                   "campaign has by then")
        ->type_name("N")
        ->check(CLI::Validator(
            [](std::string& text) -> std::string {
                // Only the lower bound and the int range are tested here, as this function has no
                // level table to compare with.
                auto value = WholeNumber(text);
                if (value && *value >= 1) return {};
                return fmt::format("expected a level number of 1 or more, got '{}'", text);
            },
            ""));
    cli.add_option("--record", o.record, "Write this session's replay to FILE")->type_name("FILE");
    cli.add_option("--replay", o.replay, "Play the replay in FILE back (in a window or --headless)")
        ->type_name("FILE");
    cli.add_flag("--verbose", o.verbose, "Log to stderr too (a test game)");
    try {
        // Must run before the parse, which could otherwise accept the next flag as a value. It
        // also comes ahead of help: "--seed --help" is reported as a missing value and prints no
        // help.
        if (auto problem = FlagTakenAsValue(argc, argv)) throw UsageError{*problem};
        // Fills the options and local strings, or throws. The checks below read those values, so
        // none of them can move above this line.
        cli.parse(argc, argv);
        if (levels->count() > 0 && !o.autoplay) throw UsageError{"--levels needs --autoplay"};
        if (o.autoplay && o.demo) throw UsageError{"--autoplay plays the game, so it cannot be used with --demo"};
        if (policyOption->count() > 0) {
            if (!o.autoplay) throw UsageError{"--bot-policy needs --autoplay"};
            auto parsed = ParsePolicy(policy);
            if (!parsed) throw UsageError{fmt::format("--bot-policy: unknown policy '{}'; expected one of {}", policy, PolicyNames())};
            o.botPolicy = *parsed;
        }
        if (report->count() > 0) {
            if (!o.autoplay) throw UsageError{"--bot-report needs --autoplay"};
            if (o.botReport->empty()) throw UsageError{"--bot-report: the file name is empty"};
        }
        if (o.startLevel && o.demo) throw UsageError{"--level starts the game, so it cannot be used with --demo"};
        if (windowOption->count() > 0) {
            auto size = ParseWindowSize(window);
            if (!size) {
                throw UsageError{fmt::format(
                    "--window: '{}' is not a window size; expected WIDTHxHEIGHT, each from 1 to {} "
                    "pixels, e.g. 540x960",
                    window, kMaxWindowSide)};
            }
            o.window = *size;
        }
        if (!language.empty()) {
            o.language = Strings::FromCode(language);
            if (!o.language) {
                throw UsageError{fmt::format("--lang: '{}' is not a language; expected en or zh", language)};
            }
        }
        // Either branch leaves screenshotAt non-empty when a screenshot is asked for: the parsed
        // list, or the single time 1.0. The comparison with --seconds calls back() and depends on
        // it.
        if (!screenshotAt.empty()) {
            auto times = ParseSecondsList(screenshotAt);
            if (!times) {
                throw UsageError{fmt::format(
                    "--screenshot-at: '{}' is not a list of seconds; expected numbers of 0 or more, "
                    "each later than the one before, separated by commas, e.g. 1,5.5,30",
                    screenshotAt)};
            }
            if (!o.screenshot) throw UsageError{"--screenshot-at needs --screenshot FILE"};
            o.screenshotAt = std::move(*times);
        } else if (o.screenshot) {
            o.screenshotAt = {1.0};
        }
        if (o.remoteConfig && o.remoteConfig->empty()) {
            throw UsageError{"--remote-config: the file name is empty"};
        }
        if (o.adNetwork && o.adNetwork->empty()) {
            throw UsageError{"--ad-network: the file name is empty"};
        }
        // The pairs hold pointers to the optionals, so *file asks whether the flag was given and
        // **file would be its text. One loop then keeps the rules and wording of both flags alike.
        for (const auto& [flag, file] : {std::pair{"--record", &o.record}, std::pair{"--replay", &o.replay}}) {
            if (*file && (*file)->empty()) throw UsageError{fmt::format("{}: the file name is empty", flag)};
            if (*file && o.demo) throw UsageError{fmt::format("{} is for the game, so it cannot be used with --demo", flag)};
            if (*file && o.checkData) throw UsageError{fmt::format("{} runs the game, so it cannot be used with --check-data", flag)};
        }
        if (o.replay) {
            // The replay brings its own inputs, seed and settings.
            if (o.autoplay) throw UsageError{"--replay plays the recorded inputs, so it cannot be used with --autoplay"};
            if (o.record) throw UsageError{"--replay cannot be used with --record: the replay is already the record"};
            if (o.seed) throw UsageError{"--replay uses the seed it was recorded with, so it cannot be used with --seed"};
            if (o.offline || o.remoteConfig || o.adNetwork) {
                throw UsageError{"--replay uses the network settings it was recorded with (--offline, --remote-config, --ad-network)"};
            }
        }
        if (o.screenshot && o.screenshot->empty()) {
            throw UsageError{"--screenshot: the file name is empty"};
        }
        if (o.screenshot && o.headless) {
            throw UsageError{"--screenshot needs the window, so it cannot be used with --headless"};
        }
        // A negative seconds means no limit and skips the test. With times 1,5.5,30, "--seconds
        // 10" is refused because 10 is below 30, while "--seconds 30" passes.
        if (o.screenshot && o.seconds >= 0 && o.seconds < o.screenshotAt.back()) {
            throw UsageError{fmt::format("--seconds {} ends the run before the screenshot at {} s",
                                         o.seconds, o.screenshotAt.back())};
        }
    } catch (const CLI::CallForHelp&) {
        // In CLI11 the help and version signals derive from ParseError, so their handlers must
        // stand before the ParseError one; otherwise asking for help would end with exit code 2.
        out.exitCode = 0;
        out.message = cli.help();
    } catch (const CLI::CallForVersion&) {
        out.exitCode = 0;
        out.message = std::string(platform::kAppVersion) + "\n";
    } catch (const CLI::ParseError& e) {
        out.exitCode = 2;
        out.message = fmt::format("railguard: {} (see railguard --help)\n", e.what());
    } catch (const UsageError& e) {
        out.exitCode = 2;
        out.message = fmt::format("railguard: {} (see railguard --help)\n", e.text);
    }
    return out;
}

}  // namespace rg::app
