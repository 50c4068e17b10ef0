// The remote settings: the shipped defaults in key order, the saved copy over them, the switches
// (only exactly 1 is on), saving at quit only once fetched, and a bad data file refused with the
// place of each mistake.
#include "core/CoreTestSupport.h"
#include "core/DataTestSupport.h"

#include "core/GamePrefs.h"
#include "services/RemoteConfig.h"

#include "platform/Log.h"
#include "platform/Paths.h"
#include "platform/Scene.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace rg {
namespace {

// Uses the file name the settings class declares, so a renamed data file is followed here without
// a change.
std::string ShippedFile() { return platform::AssetDir() + "/data/" + RemoteConfig::kDataFileName; }

// Turns each problem into a test failure and falls back to an empty list, so the caller never
// opens a missing result.
std::vector<RemoteConfigInfo> ShippedDefaults() {
    DataProblems problems;
    auto defaults = RemoteConfig::LoadDefaults(ShippedFile(), problems);
    for (const DataProblem& problem : problems) ADD_FAILURE() << problem.ToString();
    return defaults ? *defaults : std::vector<RemoteConfigInfo>{};
}

// A setting is found by using its key as an index into the list, so entry i must carry key i. The
// current value starts out equal to the default, which is what a first run reads.
TEST(RemoteConfig, ShippedDefaultsHoldEverySettingInKeyOrder) {
    const auto defaults = ShippedDefaults();
    ASSERT_EQ(defaults.size(), static_cast<std::size_t>(kRemoteConfigKeyCount));
    for (int i = 0; i < kRemoteConfigKeyCount; ++i) {
        EXPECT_EQ(static_cast<int>(defaults[static_cast<std::size_t>(i)].remoteConfigInfo), i);
        EXPECT_EQ(defaults[static_cast<std::size_t>(i)].value, defaults[static_cast<std::size_t>(i)].defaultValue);
    }
}

class RemoteConfigScene : public ::testing::Test {
protected:
    // Relies on the key order that the test above checks.
    int Default(RemoteConfigKeys key) const { return defaults[static_cast<std::size_t>(key)].defaultValue; }

    testing::TempPrefs prefs;
    platform::Scene scene;
    // Loaded anew for each test and not const, so a test can build its scene from a list of its
    // own making.
    std::vector<RemoteConfigInfo> defaults = ShippedDefaults();
};

TEST_F(RemoteConfigScene, AFirstRunReadsTheDefaultsAndSavesNothingAtQuit) {
    ASSERT_FALSE(defaults.empty());
    RemoteConfig& config = BuildRemoteConfig(scene, defaults);
    // The expected numbers are taken from the shipped file, so tuning a default there does not
    // break this test.
    EXPECT_EQ(config.LevelStartShowInter(), Default(RemoteConfigKeys::LevelStartShowInter));
    EXPECT_EQ(config.TimeBetween2Inter(), Default(RemoteConfigKeys::TimeBetween2Inter));
    EXPECT_EQ(config.TimeBetweenInterAndVideoReward(), Default(RemoteConfigKeys::TimeBetweenInterAndVideoReward));
    EXPECT_EQ(config.TimeBetweenInterAndOpenAds(), Default(RemoteConfigKeys::TimeBetweenInterAndOpenAds));
    EXPECT_EQ(config.TimeBetween2OpenAds(), Default(RemoteConfigKeys::TimeBetween2OpenAds));
    EXPECT_EQ(config.TimeOpenAdsFromBackgroundToForceground(),
              Default(RemoteConfigKeys::TimeOpenAdsFromBackgroundToForceground));
    // A switch is compared with exactly 1, the same rule the settings apply to it.
    EXPECT_EQ(config.IsTurnOn(InterAdType::NoThankWinLose),
              Default(RemoteConfigKeys::TurnOnInter_NoThankWinLose) == 1);
    EXPECT_EQ(config.IsTurnOn(OpenAdType::BackToGame), Default(RemoteConfigKeys::TurnOnOpenAd_BackToGame) == 1);

    // Nothing was fetched, so quitting must not write any key. Saved defaults would win over new
    // ones shipped later.
    scene.SendApplicationQuit();
    for (std::string_view name : kRemoteConfigKeyNames) EXPECT_FALSE(GamePrefs::HasKey(name)) << name;
}

TEST_F(RemoteConfigScene, SavedValuesWinOverDefaultsAndOnlyExactlyOneSwitchesOn) {
    // Each placement reads its own setting, named after it.
    struct Case {
        InterAdType placement;
        const char* key;
        int saved;
        bool on;
    };
    // The 2 and the -1 are there because a plain test for non-zero would wrongly turn those
    // placements on.
    const Case cases[] = {
        {InterAdType::NextStation, "TurnOnInter_NextStation", 1, true},
        {InterAdType::ContinueGame, "TurnOnInter_ContinueGame", 0, false},
        {InterAdType::ExitGame, "TurnOnInter_ExitGame", 2, false},
        {InterAdType::NoThankWinLose, "TurnOnInter_NoThankWinLose", -1, false},
        {InterAdType::NextStationChooseBothAbility, "TurnOnInter_NextStationChooseBothAbility", 1, true},
    };
    // The saved copy is read while the settings are built, so all the values have to be stored
    // before that.
    for (const Case& c : cases) GamePrefs::SetInt(c.key, c.saved);
    // The two open-ad switches get opposite values, so reading the wrong one of the pair would
    // fail.
    GamePrefs::SetInt("TurnOnOpenAd_OpenApp", 0);
    GamePrefs::SetInt("TurnOnOpenAd_BackToGame", 1);
    GamePrefs::SetInt("LevelStartShowInter", 7);

    RemoteConfig& config = BuildRemoteConfig(scene, defaults);
    for (const Case& c : cases) EXPECT_EQ(config.IsTurnOn(c.placement), c.on) << c.key;
    EXPECT_FALSE(config.IsTurnOn(OpenAdType::OpenApp));
    EXPECT_TRUE(config.IsTurnOn(OpenAdType::BackToGame));
    EXPECT_EQ(config.LevelStartShowInter(), 7);
    EXPECT_EQ(config.TimeBetween2Inter(), Default(RemoteConfigKeys::TimeBetween2Inter)) << "not saved: the default";
}

TEST_F(RemoteConfigScene, FetchedValuesAreSavedAtQuitAndReadOnTheNextStart) {
    {
        platform::Scene first;
        RemoteConfig& config = BuildRemoteConfig(first, defaults);
        // Set by hand in place of a real fetch, because the save at quit depends on this flag
        // alone. The changed number goes into the value; the default stays as shipped.
        config.isFetched = true;
        config.infos[static_cast<std::size_t>(RemoteConfigKeys::TimeBetween2OpenAds)].value = 99;
        first.SendApplicationQuit();
    }
    // The fixture's scene plays the next start. It gets the same unchanged defaults, so the 99 can
    // only come from the saved preferences.
    RemoteConfig& next = BuildRemoteConfig(scene, defaults);
    EXPECT_EQ(next.TimeBetween2OpenAds(), 99);
    EXPECT_EQ(next.LevelStartShowInter(), Default(RemoteConfigKeys::LevelStartShowInter));
}

TEST_F(RemoteConfigScene, AListOutOfKeyOrderReadsNothingInTheWrongPlace) {
    std::vector<RemoteConfigInfo> shuffled = defaults;
    // Entry 0 now holds TimeBetween2Inter. Each read compares the entry's key with the one asked
    // for and gives 0 with a log line on a mismatch, rather than the number of another setting.
    std::swap(shuffled[0], shuffled[1]);
    platform::ScopedLogCapture log;
    RemoteConfig& config = BuildRemoteConfig(scene, shuffled);
    EXPECT_EQ(config.LevelStartShowInter(), 0);
    EXPECT_TRUE(log->Contains("entry 0 of infos is not LevelStartShowInter"));
}

// The shipped text with one line replaced, for the bad-file cases.
std::string ShippedTextWith(const std::string& from, const std::string& to) {
    // Only the first match is replaced. The text searched for must stand in the shipped file
    // exactly as written, spaces included, so reformatting that file means adapting the cases. If
    // it is not found, the test fails here and the text comes back unchanged.
    std::string text = testing::TempDataFolder::ReadFile(ShippedFile());
    const auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

TEST(RemoteConfigData, ABadFileIsRefusedNamingThePlaceOfEachMistake) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::string> expected;  // each problem's text, in order
    };
    // In the syntax case a closing brace is dropped, and the line named is where the parser gives
    // up. The misspelt field gives two problems, one for the unknown name and one for the field
    // now missing. The last case has 1 of 13 entries, so the message goes on to list the missing
    // ones.
    const Case cases[] = {
        {"syntax", ShippedTextWith("\"defaultValue\": 3}", "\"defaultValue\": 3"),
         {"remote_config.json:4:", "not valid JSON"}},
        {"out of order",
         ShippedTextWith("\"TimeBetween2Inter\"", "\"TimeBetween2OpenAds\""),
         {"remote_config.json:4:", "infos[1].remoteConfigInfo: \"TimeBetween2OpenAds\" is setting 4; entry 1 must be "
                                   "\"TimeBetween2Inter\""}},
        {"unknown setting", ShippedTextWith("\"TimeBetween2Inter\"", "\"TimeBetween3Inter\""),
         {"remote_config.json:4:", "unknown setting \"TimeBetween3Inter\""}},
        {"not a number", ShippedTextWith("\"defaultValue\": 45", "\"defaultValue\": \"45\""),
         {"remote_config.json:4:", "infos[1].defaultValue: expected a whole number, found a text"}},
        {"unknown field", ShippedTextWith("\"defaultValue\": 45", "\"defaultvalue\": 45"),
         {"infos[1].defaultvalue: unknown field", "infos[1]: missing field \"defaultValue\""}},
        {"missing entries", "{\"infos\": [{\"remoteConfigInfo\": \"LevelStartShowInter\", \"defaultValue\": 3}]}",
         {"remote_config.json:1:", "infos: 1 entries, 13 needed (one per setting); missing TimeBetween2Inter, "}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DataProblems problems;
        // One problem is enough for the whole file to be refused: no partial list is returned.
        EXPECT_FALSE(RemoteConfig::ParseDefaults(c.text, "remote_config.json", problems));
        ASSERT_FALSE(problems.empty());
        std::string all;
        // The messages are joined so that each expected piece is found whichever problem carries
        // it, and a failure prints them all.
        for (const DataProblem& problem : problems) all += problem.ToString() + "\n";
        for (const std::string& piece : c.expected) EXPECT_NE(all.find(piece), std::string::npos) << all;
    }
}

TEST(RemoteConfigData, TheCheckAlsoNamesMistakesInWhatTheLocalServerServes) {
    testing::TempDataFolder folder;
    // The server knows "throttled", so "throttle" is one letter short. The settings list itself is
    // untouched, which leaves the server part as the only mistake to report.
    folder.Write("remote_config.json", ShippedTextWith("\"fetch\": \"success\"", "\"fetch\": \"throttle\""));
    std::ostringstream out;
    // The problem goes to the stream and the result is 1, where a good file gives 0.
    EXPECT_EQ(RemoteConfig::CheckDataFile(folder.File("remote_config.json"), out), 1);
    EXPECT_NE(out.str().find("server.fetch: unknown outcome \"throttle\""), std::string::npos) << out.str();
}

TEST(RemoteConfigData, TheCheckPassesTheShippedFileAndNamesAMissingOne) {
    std::ostringstream good, missing;
    EXPECT_EQ(RemoteConfig::CheckDataFile(ShippedFile(), good), 0) << good.str();
    // A file that cannot be read is reported with its full path and the same result 1, not treated
    // as an empty list.
    EXPECT_EQ(RemoteConfig::CheckDataFile("/nonexistent/remote_config.json", missing), 1);
    EXPECT_NE(missing.str().find("/nonexistent/remote_config.json: cannot read the file"), std::string::npos)
        << missing.str();
}

}  // namespace
}  // namespace rg
