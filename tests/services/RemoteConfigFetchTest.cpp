// Fetching the remote settings from the local server: each outcome with its log lines, values
// applied only once fetched and activated, a value that is not a whole number stopping the
// loop, the save at quit only after a fetch, and completions from another thread applied on
// the main thread.
#include "ServicesTestSupport.h"
#include "core/CoreTestSupport.h"
#include "core/DataTestSupport.h"

#include "core/GamePrefs.h"
#include "services/RemoteConfig.h"

#include "platform/Log.h"
#include "platform/Paths.h"
#include "platform/Scene.h"
#include "platform/services/LocalRemoteConfigServer.h"
#include "platform/services/MainThreadQueue.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace rg {
namespace {

using namespace std::chrono_literals;
using platform::LogLevel;

constexpr double kFrame = 1.0 / 120.0;
// 2027-01-15T08:00:00Z
const auto kNow = std::chrono::system_clock::time_point(1'800'000'000s);

// Each problem in the shipped file becomes a failure of the running test, so a broken data file is
// reported by its own messages and not only by odd values later.
std::vector<RemoteConfigInfo> ShippedDefaults() {
    DataProblems problems;
    auto defaults = RemoteConfig::LoadDefaults(platform::AssetDir() + "/data/remote_config.json", problems);
    for (const DataProblem& problem : problems) ADD_FAILURE() << problem.ToString();
    return defaults ? *defaults : std::vector<RemoteConfigInfo>{};
}

// Server values that differ from every shipped default: key n serves 100 + n.
std::string ServerFile(const std::string& fetch, const std::string& oddKey = "", const std::string& oddValue = "") {
    // The odd value goes into the text as it is, so a caller who wants a JSON text must bring the
    // quotes, as in "\"soon\"". The other keys get 100 plus their index: key 3 serves 103.
    std::string values;
    for (int i = 0; i < kRemoteConfigKeyCount; ++i) {
        const std::string key(kRemoteConfigKeyNames[static_cast<std::size_t>(i)]);
        const std::string value = key == oddKey ? oddValue : std::to_string(100 + i);
        values += (values.empty() ? "" : ", ") + ("\"" + key + "\": " + value);
    }
    // The quote around the outcome opens in the first raw string and closes in the second. The
    // 3600 s of throttling counted from the fixed clock give the 09:00:00Z expected in the
    // throttled case.
    return R"({"server": {"fetch": ")" + fetch + R"(", "latency": 0.25, "throttleSeconds": 3600, "values": {)" +
           values + "}}}";
}

// One run of the app: a scene with the settings built from the shipped defaults and the saved
// copy, served by the local server from `file`.
struct AppRun {
    // With online set to false the server reports itself as unreachable, although its file is
    // still there.
    explicit AppRun(const std::string& file, bool online = true)
        : server(queue, file, {.clock = [] { return kNow; }, .reachable = [online] { return online; }}) {
        config.client = &server;
    }
    // The frame count is cut down to a whole number, so rounding can cost one frame. Callers keep
    // well clear of the 0.25 s latency: 0.2 s is about 24 frames, before the answer, and 0.5 s
    // about 60, after it.
    void Seconds(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) scene.Frame(kFrame);
    }

    // The order of these members is needed: the queue takes the scene and the server takes the
    // queue. The settings are built last and read the saved preferences as they are built, so a
    // test must save its values before it creates a run.
    platform::Scene scene;
    platform::MainThreadQueue queue{scene};
    platform::LocalRemoteConfigServer server;
    RemoteConfig& config = BuildRemoteConfig(scene, ShippedDefaults());
};

// Keeps the order and drops other levels, so a test can compare the full course of a fetch without
// warnings or errors getting in between.
std::vector<std::string> InfoLines(platform::CaptureLogSink& log) {
    std::vector<std::string> lines;
    for (const platform::LogLine& line : log.Lines()) {
        if (line.level == LogLevel::Info) lines.push_back(line.text);
    }
    return lines;
}

class RemoteConfigFetchTest : public ::testing::Test {
protected:
    // Returns the path so that the result can go straight into a run. Writing again replaces the
    // same file.
    std::string Write(const std::string& text) {
        folder.Write("remote_config.json", text);
        return folder.File("remote_config.json");
    }
    bool AnySaved() const {
        for (std::string_view name : kRemoteConfigKeyNames) {
            if (GamePrefs::HasKey(name)) return true;
        }
        return false;
    }

    // The preferences and the folder outlive each run inside a test, which is how a second run
    // finds what the first one left.
    testing::TempPrefs prefs;
    testing::TempDataFolder folder;
    const std::vector<RemoteConfigInfo> defaults = ShippedDefaults();
};

TEST_F(RemoteConfigFetchTest, EachOutcomeLeavesItsLogLinesAndOnlySuccessAppliesAndSaves) {
    struct Case {
        const char* fetch;
        std::vector<std::string> lines;  // after "Fetching data..."
        bool fetched;
    };
    // The pending row shows that two things are checked: the call can complete successfully while
    // the status of the last fetch is still not a success, and then nothing is applied. In the
    // success row the numbers run from 100 to 112 in key order.
    const Case cases[] = {
        {"failure", {"Fetch encountered an error.", "Fetch failed for unknown reason"}, false},
        {"throttled", {"Fetch encountered an error.", "Fetch throttled until 2027-01-15T09:00:00Z"}, false},
        {"pending", {"Fetch completed successfully!", "Latest Fetch call still pending."}, false},
        {"canceled", {"Fetch canceled."}, false},
        {"success",
         {"Fetch completed successfully!", "Remote data loaded and ready (last fetch time 2027-01-15T08:00:00Z).",
          "LevelStartShowInter - 100", "TimeBetween2Inter - 101", "TimeBetweenInterAndVideoReward - 102",
          "TimeBetweenInterAndOpenAds - 103", "TimeBetween2OpenAds - 104", "TurnOnInter_NextStation - 105",
          "TurnOnInter_ContinueGame - 106", "TurnOnInter_ExitGame - 107", "TurnOnInter_NoThankWinLose - 108",
          "TurnOnOpenAd_OpenApp - 109", "TurnOnOpenAd_BackToGame - 110",
          "TimeOpenAdsFromBackgroundToForceground - 111", "TurnOnInter_NextStationChooseBothAbility - 112",
          "LastFetchStatus.Success ", "Data fetched......"},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fetch);
        testing::TempPrefs fresh;  // every case starts as a first run
        AppRun run(Write(ServerFile(c.fetch)));
        // Opened after the run is built, so the expected list can start with "Fetching data...".
        platform::ScopedLogCapture log;
        run.config.FetchOrSetDefaultValue();
        run.Seconds(0.2);
        EXPECT_FALSE(run.config.isFetched) << "the server answers after its latency";
        EXPECT_EQ(run.config.TimeBetween2Inter(), defaults[1].defaultValue);
        // Together with the 0.2 s before, this makes 0.5 s, past the latency.
        run.Seconds(0.3);

        std::vector<std::string> expected = {"Fetching data..."};
        expected.insert(expected.end(), c.lines.begin(), c.lines.end());
        // The full list is compared, so an extra information line fails the case just as a missing
        // one does.
        EXPECT_EQ(InfoLines(*log), expected);
        EXPECT_EQ(run.config.isFetched, c.fetched);
        EXPECT_EQ(run.config.TimeBetween2Inter(), c.fetched ? 101 : defaults[1].defaultValue);
        // Exit game is entry 7, served as 107. After a fetch the switch is therefore off; without
        // one the shipped default decides.
        EXPECT_EQ(run.config.IsTurnOn(InterAdType::ExitGame), !c.fetched && defaults[7].defaultValue == 1)
            << "107 is not exactly 1";

        run.scene.SendApplicationQuit();
        EXPECT_EQ(AnySaved(), c.fetched) << "saved at quit only after a fetch";
    }
}

TEST_F(RemoteConfigFetchTest, FetchedValuesServeTheNextStartWithoutNetwork) {
    {
        // The first run lives in its own block, so its scene is gone before the second starts and
        // only the saved preferences link the two.
        AppRun first(Write(ServerFile("success")));
        first.config.FetchOrSetDefaultValue();
        first.Seconds(0.5);
        ASSERT_TRUE(first.config.isFetched);
        first.scene.SendApplicationQuit();
    }
    // The file still serves values, but the server is unreachable. The 100 and 111 read below can
    // only be the saved copy, since they differ from the shipped defaults.
    AppRun offline(folder.File("remote_config.json"), false);
    offline.config.FetchOrSetDefaultValue();
    offline.Seconds(0.5);
    EXPECT_FALSE(offline.config.isFetched);
    EXPECT_EQ(offline.config.LevelStartShowInter(), 100);
    EXPECT_EQ(offline.config.TimeOpenAdsFromBackgroundToForceground(), 111);
}

TEST_F(RemoteConfigFetchTest, AValueThatIsNotAWholeNumberStopsTheLoopWhereItIs) {
    // The bad text sits at entry 3. Entries 0 to 2 come before it and are applied as 100, 101 and
    // 102; the loop ends there.
    AppRun run(Write(ServerFile("success", "TimeBetweenInterAndOpenAds", "\"soon\"")));
    platform::ScopedLogCapture log;
    run.config.FetchOrSetDefaultValue();
    run.Seconds(0.5);

    // The flag records that data was fetched and activated, not that each value could be read.
    // That is why quitting still saves.
    EXPECT_TRUE(run.config.isFetched);
    EXPECT_EQ(run.config.LevelStartShowInter(), 100);
    EXPECT_EQ(run.config.TimeBetweenInterAndVideoReward(), 102);
    EXPECT_EQ(run.config.TimeBetweenInterAndOpenAds(), defaults[3].defaultValue) << "the bad entry keeps its value";
    EXPECT_EQ(run.config.TimeBetween2OpenAds(), defaults[4].defaultValue) << "and so do the ones after it";
    EXPECT_TRUE(log->Contains("TimeBetweenInterAndOpenAds is not a whole number: \"soon\""));
    // Both closing lines come after the loop, so stopping inside it leaves them out.
    EXPECT_EQ(log->Count("Data fetched......"), 0);
    EXPECT_EQ(log->Count("LastFetchStatus.Success "), 0);

    run.scene.SendApplicationQuit();
    EXPECT_EQ(GamePrefs::GetInt("LevelStartShowInter"), 100) << "still a fetch: saved at quit";
}

TEST_F(RemoteConfigFetchTest, TheInAppDefaultsHandedToTheServerAreTheCurrentValues) {
    GamePrefs::SetInt("TimeBetween2Inter", 77);  // the last run's fetched value
    // The server knows one key only. Building the run loads the saved 77, which is then handed
    // over as the in-app default and comes back for the missing key.
    AppRun run(Write(R"({"server": {"fetch": "success", "values": {"LevelStartShowInter": 9}}})"));
    run.config.FetchOrSetDefaultValue();
    run.Seconds(0.5);
    ASSERT_TRUE(run.config.isFetched);
    EXPECT_EQ(run.config.LevelStartShowInter(), 9);
    EXPECT_EQ(run.config.TimeBetween2Inter(), 77) << "a key the server lacks reads the value handed over";
}

TEST_F(RemoteConfigFetchTest, CompletionsFromAnotherThreadAreAppliedOnTheMainThread) {
    platform::Scene scene;
    testing::WorkerThreadRemoteConfig server;
    for (int i = 0; i < kRemoteConfigKeyCount; ++i) {
        // Entry n is served as 200 + n, so level start reads 200 and entry 4 reads 204.
        server.values[std::string(kRemoteConfigKeyNames[static_cast<std::size_t>(i)])] = std::to_string(200 + i);
    }
    RemoteConfig& config = BuildRemoteConfig(scene, defaults);
    config.client = &server;
    scene.Frame(kFrame);

    config.FetchOrSetDefaultValue();
    // The server finishes its work on another thread, yet the fetch must not start from there. No
    // frame has run since the call, so the chain has not moved past handing over the defaults.
    EXPECT_EQ(server.fetchCalls, 0) << "each step waits for the main thread";
    // These frames give the main thread the updates in which the waiting completions run, up to
    // the values being applied.
    for (int i = 0; i < 3; ++i) scene.Frame(kFrame);
    EXPECT_EQ(server.fetchCalls, 1);
    EXPECT_TRUE(config.isFetched);
    EXPECT_EQ(config.LevelStartShowInter(), 200);
    EXPECT_EQ(config.TimeBetween2OpenAds(), 204);
}

TEST_F(RemoteConfigFetchTest, WithoutAServiceNothingIsFetchedAndTheValuesStay) {
    platform::Scene scene;
    // The client is left unset on purpose: the call has to end with a log line and leave the
    // fetched flag false.
    RemoteConfig& config = BuildRemoteConfig(scene, defaults);
    platform::ScopedLogCapture log;
    config.FetchOrSetDefaultValue();
    EXPECT_FALSE(config.isFetched);
    EXPECT_TRUE(log->Contains("no remote configuration service"));
}

}  // namespace
}  // namespace rg
