// railguard's command line: every flag with good and bad values. A bad one is one line naming
// the flag, and exit code 2.

#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace rg::app {
namespace {

// Runs the parser inside the test process on argument lists and checks the ParseOutcome it
// returns: options when the program should go on, an exit code and a message when it should end.
// Parse builds the argv each test uses, with the program's name first, so the cases list only what
// a user would type. Two tables of cases feed two parameterized suites, one for accepted command
// lines and one for refused ones, and a plain test covers the two flags that print and exit. The
// outcome is read after Parse's argument strings are gone, so it must own its text.
ParseOutcome Parse(std::vector<std::string> args) {
    args.insert(args.begin(), "railguard");
    std::vector<const char*> argv;
    // The pointers refer into `args`, so they are collected only after the insert above, which may
    // move the strings. No closing null pointer is added, so the count passed below is what marks
    // the end.
    for (const auto& a : args) argv.push_back(a.c_str());
    return ParseCommandLine(static_cast<int>(argv.size()), argv.data());
}

// One accepted command line. `name` becomes part of the test's name, so it must be unique in the
// table and use only letters, digits and underscores. `check` holds the expectations for that case
// alone, so each row can look at different options.
struct GoodCase {
    const char* name;
    std::vector<std::string> args;
    std::function<void(const Options&)> check;
};

// GoogleTest finds this overload by the argument's type and prints the case's name for the
// parameter; without it, the struct would be shown as raw bytes.
void PrintTo(const GoodCase& c, std::ostream* os) { *os << c.name; }

class GoodFlags : public ::testing::TestWithParam<GoodCase> {};

TEST_P(GoodFlags, Parse) {
    const GoodCase& c = GetParam();
    ParseOutcome out = Parse(c.args);
    // A set exit code means the program should end, even when the code is 0. Stopping here prints
    // the parser's message and keeps `check` from reading options of a refused command line.
    ASSERT_FALSE(out.exitCode) << out.message;
    c.check(out.options);
}

// Each row becomes a test of its own, named by the lambda at the end, such as
// CommandLine/GoodFlags.Parse/Defaults. The last row is a boundary: a run of 2 seconds may still
// take a screenshot at second 2.
INSTANTIATE_TEST_SUITE_P(
    CommandLine, GoodFlags,
    ::testing::Values(
        GoodCase{"Defaults", {}, [](const Options& o) {
                     EXPECT_FALSE(o.headless);
                     // The extra parentheses keep the comma inside the braces from splitting the
                     // macro's arguments.
                     EXPECT_EQ(o.window, (WindowSize{540, 960}));
                     EXPECT_EQ(o.speed, 1.0);
                     // Negative stands for no value given: the user can't enter one, since
                     // `--seconds -2` is among the refused cases.
                     EXPECT_LT(o.seconds, 0);
                     EXPECT_FALSE(o.screenshot);
                     EXPECT_FALSE(o.remoteConfig) << "the shipped file is served";
                     EXPECT_FALSE(o.fullscreen || o.mute || o.offline || o.verbose || o.demo);
                     EXPECT_FALSE(o.language) << "the saved choice, else the locale";
                 }},
        GoodCase{"LanguageEnglish", {"--lang", "en"},
                 [](const Options& o) { EXPECT_EQ(o.language, Language::English); }},
        GoodCase{"LanguageChinese", {"--lang", "zh"},
                 [](const Options& o) { EXPECT_EQ(o.language, Language::Chinese); }},
        GoodCase{"Headless", {"--headless", "--seconds", "3", "--seed", "42"}, [](const Options& o) {
                     EXPECT_TRUE(o.headless);
                     EXPECT_EQ(o.seconds, 3.0);
                     EXPECT_EQ(o.seed, 42u);
                 }},
        GoodCase{"Switches", {"--fullscreen", "--mute", "--offline", "--verbose"}, [](const Options& o) {
                     EXPECT_TRUE(o.fullscreen && o.mute && o.offline && o.verbose);
                 }},
        GoodCase{"RemoteConfigFile", {"--remote-config", "/tmp/server.json", "--offline"},
                 [](const Options& o) {
                     EXPECT_EQ(o.remoteConfig, "/tmp/server.json");
                     EXPECT_TRUE(o.offline);
                 }},
        GoodCase{"DemoInsteadOfTheGame", {"--demo", "--headless"},
                 [](const Options& o) { EXPECT_TRUE(o.demo && o.headless); }},
        GoodCase{"AutoplayPlaysOneLevelByDefault", {"--autoplay", "--headless"}, [](const Options& o) {
                     EXPECT_TRUE(o.autoplay && o.headless);
                     EXPECT_EQ(o.levels, 1);
                 }},
        GoodCase{"AutoplayLevels", {"--autoplay", "--levels", "3", "--speed", "4", "--seed", "9"},
                 [](const Options& o) {
                     EXPECT_TRUE(o.autoplay);
                     EXPECT_EQ(o.levels, 3);
                     EXPECT_EQ(o.speed, 4.0);
                 }},
        GoodCase{"BotPolicyReportAndStartLevel",
                 {"--autoplay", "--bot-policy", "damage", "--bot-report", "/tmp/r.jsonl", "--level", "7"},
                 [](const Options& o) {
                     EXPECT_EQ(o.botPolicy, ChoicePolicy::Damage);
                     EXPECT_EQ(o.botReport, "/tmp/r.jsonl");
                     EXPECT_EQ(o.startLevel, 7);
                 }},
        GoodCase{"WindowAndSpeed", {"--window", "720x1280", "--speed", "2.5", "--data-dir", "/tmp/x"},
                 [](const Options& o) {
                     EXPECT_EQ(o.window, (WindowSize{720, 1280}));
                     EXPECT_EQ(o.speed, 2.5);
                     EXPECT_EQ(o.dataDir, "/tmp/x");
                 }},
        GoodCase{"ScreenshotDefaultsToOneSecond", {"--screenshot", "out.png"}, [](const Options& o) {
                     EXPECT_EQ(o.screenshot, "out.png");
                     EXPECT_EQ(o.screenshotAt, std::vector<double>{1.0});
                 }},
        GoodCase{"ScreenshotList", {"--screenshot", "out.png", "--screenshot-at", "0,5.5,30"},
                 [](const Options& o) { EXPECT_EQ(o.screenshotAt, (std::vector<double>{0, 5.5, 30})); }},
        GoodCase{"SecondsLongEnoughForTheScreenshot",
                 {"--screenshot", "a.png", "--screenshot-at", "2", "--seconds", "2"},
                 [](const Options& o) { EXPECT_EQ(o.seconds, 2.0); }}),
    [](const auto& info) { return std::string(info.param.name); });

// One refused command line. `mentions` is searched for as a part of the message, so a row can ask
// for just the flag, or pin the quoted value or a piece of the wording too.
struct BadCase {
    const char* name;
    std::vector<std::string> args;
    const char* mentions;  // the message names what was wrong
};

void PrintTo(const BadCase& c, std::ostream* os) { *os << c.name; }

// A fixture of its own, because TestWithParam is bound to a single parameter type.
class BadFlags : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadFlags, EndInOneClearLineAndExitCode2) {
    const BadCase& c = GetParam();
    ParseOutcome out = Parse(c.args);
    // Must stop the test on failure, since the next line dereferences the exit code.
    ASSERT_TRUE(out.exitCode);
    EXPECT_EQ(*out.exitCode, 2);
    EXPECT_NE(out.message.find(c.mentions), std::string::npos) << out.message;
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(out.message.rfind("railguard: ", 0), 0u) << out.message;
    // One line.
    EXPECT_EQ(out.message.find('\n'), out.message.size() - 1) << out.message;
}

// Besides malformed values, the rows cover limits and flags that depend on each other. A speed of
// 65 is past the bound of 64, screenshot times must strictly rise, so "1,1" is refused like "5,1",
// and a run of 3 seconds can't reach a screenshot at second 5.
INSTANTIATE_TEST_SUITE_P(
    CommandLine, BadFlags,
    ::testing::Values(
        BadCase{"UnknownFlag", {"--bogus"}, "--bogus"},
        BadCase{"LanguageUnknown", {"--lang", "fr"}, "--lang: 'fr'"},
        BadCase{"LanguageMissingValue", {"--lang"}, "--lang"},
        BadCase{"StrayArgument", {"play"}, "play"},
        BadCase{"WindowZeroWidth", {"--window", "0x5"}, "'0x5'"},
        BadCase{"WindowNoSeparator", {"--window", "540"}, "--window"},
        BadCase{"WindowNegative", {"--window", "540x-960"}, "--window"},
        BadCase{"WindowTrailingText", {"--window", "540x960px"}, "--window"},
        BadCase{"WindowHuge", {"--window", "100000x100"}, "--window"},
        BadCase{"WindowMissingValue", {"--window"}, "--window"},
        BadCase{"SpeedNegative", {"--speed", "-1"}, "--speed"},
        BadCase{"SpeedZero", {"--speed", "0"}, "--speed"},
        BadCase{"SpeedNotANumber", {"--speed", "fast"}, "'fast'"},
        BadCase{"SpeedPastTheBound", {"--speed", "65"}, "at most 64"},
        BadCase{"WindowEmpty", {"--window", ""}, "--window"},
        BadCase{"FlagTakenAsAFileName", {"--remote-config", "--headless"}, "got the flag '--headless'"},
        BadCase{"FlagTakenAsADataFolder", {"--data-dir", "--offline"}, "--data-dir"},
        BadCase{"SecondsNegative", {"--seconds", "-2"}, "--seconds"},
        BadCase{"SeedNegative", {"--seed", "-3"}, "--seed"},
        BadCase{"SeedNotANumber", {"--seed", "abc"}, "--seed"},
        BadCase{"ScreenshotAtNotANumber", {"--screenshot", "a.png", "--screenshot-at", "1,x"}, "'1,x'"},
        BadCase{"ScreenshotAtGoingBack", {"--screenshot", "a.png", "--screenshot-at", "5,1"}, "--screenshot-at"},
        BadCase{"ScreenshotAtRepeated", {"--screenshot", "a.png", "--screenshot-at", "1,1"}, "--screenshot-at"},
        BadCase{"ScreenshotAtEmptyItem", {"--screenshot", "a.png", "--screenshot-at", "1,,2"}, "--screenshot-at"},
        BadCase{"ScreenshotAtNegative", {"--screenshot", "a.png", "--screenshot-at", "-1"}, "--screenshot-at"},
        BadCase{"ScreenshotAtWithoutFile", {"--screenshot-at", "1"}, "--screenshot FILE"},
        BadCase{"ScreenshotHeadless", {"--headless", "--screenshot", "a.png"}, "--headless"},
        BadCase{"LevelsWithoutAutoplay", {"--levels", "2"}, "--autoplay"},
        BadCase{"LevelsZero", {"--autoplay", "--levels", "0"}, "--levels"},
        BadCase{"LevelsNotAWholeNumber", {"--autoplay", "--levels", "1.5"}, "'1.5'"},
        BadCase{"UnknownBotPolicy", {"--autoplay", "--bot-policy", "greedy"}, "'greedy'"},
        BadCase{"BotPolicyWithoutAutoplay", {"--bot-policy", "first"}, "--autoplay"},
        BadCase{"BotReportWithoutAutoplay", {"--bot-report", "r.jsonl"}, "--autoplay"},
        BadCase{"StartLevelZero", {"--level", "0"}, "--level"},
        BadCase{"RemoteConfigMissingValue", {"--remote-config"}, "--remote-config"},
        BadCase{"RemoteConfigEmpty", {"--remote-config", ""}, "--remote-config"},
        BadCase{"AutoplayInTheDemo", {"--autoplay", "--demo"}, "--demo"},
        BadCase{"SecondsEndBeforeScreenshot", {"--screenshot", "a.png", "--screenshot-at", "1,5", "--seconds", "3"},
                "--seconds"}),
    [](const auto& info) { return std::string(info.param.name); });

// Both flags succeed and yet set an exit code, which tells the caller to print the message and end
// instead of starting the game.
TEST(CommandLine, HelpAndVersionPrintAndExitZero) {
    ParseOutcome help = Parse({"--help"});
    ASSERT_TRUE(help.exitCode);
    EXPECT_EQ(*help.exitCode, 0);
    // This list is kept by hand: a new flag's place in the help is checked only once it is added
    // here.
    for (const char* flag : {"--headless", "--seed", "--data-dir", "--window", "--fullscreen", "--mute",
                             "--offline", "--verbose", "--demo", "--speed", "--seconds", "--screenshot",
                             "--screenshot-at", "--version", "--autoplay", "--levels", "--remote-config",
                             "--bot-policy", "--bot-report", "--level"}) {
        EXPECT_NE(help.message.find(flag), std::string::npos) << flag;
    }
    ParseOutcome version = Parse({"--version"});
    ASSERT_TRUE(version.exitCode);
    EXPECT_EQ(*version.exitCode, 0);
    // Compares the whole message, so the version stands alone on its line, without the "railguard:
    // " prefix that errors carry.
    EXPECT_EQ(version.message, std::string(RG_VERSION) + "\n");
}

}  // namespace
}  // namespace rg::app
