// The analytics events: names built from the version digits and the level ("000"), the won
// level read from the saved value, deferred events released once the service has answered,
// the impression's six parameters, test mode, and the start-up that loads the saved settings
// and fetches only when the service is usable.
#include "ServicesTestSupport.h"
#include "core/CoreTestSupport.h"

#include "core/GamePrefs.h"
#include "core/SaveKeyName.h"
#include "level/LevelManager.h"
#include "progression/AbilityType.h"
#include "services/AnalyticsService.h"
#include "services/RemoteConfig.h"

#include "platform/Log.h"
#include "platform/Paths.h"
#include "platform/Scene.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace rg {
namespace {

using platform::DependencyStatus;
constexpr double kFrame = 1.0 / 120.0;

// Members are built in the order they are declared: temporary preferences first, then the scene,
// then the two components as references into it. No remote settings are attached, so a test that
// needs them builds and wires its own.
class AnalyticsServiceTest : public ::testing::Test {
protected:
    // The body runs once all members exist and before any frame, so the client and the version are
    // in place when the first update starts the service.
    AnalyticsServiceTest() {
        analytics.analyticsClient = &client;
        analytics.applicationVersion = "1.0.12";
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) scene.Frame(kFrame);
    }
    // Past the first update, with the service usable.
    void StartReady() {
        // The first update is what asks for the dependency check, so the answer has to come after
        // it. Given on the test's own thread, the answer takes effect at once and no further frame
        // is needed.
        Frames(1);
        client.Answer(DependencyStatus::Available);
    }

    testing::TempPrefs prefs;
    platform::Scene scene;
    LevelManager& level = scene.CreateObject("LevelManager").AddComponent<LevelManager>();
    AnalyticsService& analytics = scene.CreateObject("AnalyticsService").AddComponent<AnalyticsService>();
    testing::RecordingAnalytics client;
};

// Each row pushes one event through one of the push methods and expects exactly one name at the
// client. The level is set for every row, also where the name must not contain it.
TEST_F(AnalyticsServiceTest, EventNamesCarryTheVersionDigitsAndTheLevel) {
    StartReady();
    // The dots are dropped from "1.0.12". Nearly every expected name below contains these digits,
    // so the test stops here if they are wrong.
    ASSERT_EQ(analytics.appVersion, "1012");
    // The number of the ability goes into the event name. The row that uses it expects a literal
    // 3, so renumbering the enum fails here instead of silently changing the names sent.
    const std::string giftSuffix = "_CP_ABILITY_" + std::to_string(static_cast<int>(AbilityType::DoubleShoot));
    struct Case {
        int level;
        std::function<void(AnalyticsService&)> push;
        const char* expected;
    };
    // Level 7 is padded to "007" and 1234 keeps its four digits. The rows at level 3 that use the
    // version-only or plain pushes show that neither adds a level.
    const Case cases[] = {
        {7, [](AnalyticsService& a) { a.PushEventVersionAndLevel(AnalyticsEventID::LEVEL_PLAY_, ""); },
         "LEVEL_PLAY_1012_007"},
        // The format pads; it never cuts.
        {1234, [](AnalyticsService& a) { a.PushEventVersionAndLevel(AnalyticsEventID::LEVEL_PLAY_, ""); },
         "LEVEL_PLAY_1012_1234"},
        {2, [&](AnalyticsService& a) { a.PushEventVersionAndLevel(AnalyticsEventID::LEVEL_, giftSuffix); },
         "LEVEL_1012_002_CP_ABILITY_3"},
        {12, [](AnalyticsService& a) { a.PushEventVersionAndLevel(AnalyticsEventID::LEVEL_P_, "_CP_1_2_3"); },
         "LEVEL_P_1012_012_CP_1_2_3"},
        {3, [](AnalyticsService& a) { a.PushEventVersionAndLevel(AnalyticsEventID::LEVEL_LOSE_, ""); },
         "LEVEL_LOSE_1012_003"},
        {3, [](AnalyticsService& a) { a.PushEventWithVersion(AnalyticsEventID::TUTORIAL_START_, ""); },
         "TUTORIAL_START_1012"},
        {3, [](AnalyticsService& a) { a.PushEventWithVersionString("TUTORIAL_STEP_1_", ""); }, "TUTORIAL_STEP_1_1012"},
        {3, [](AnalyticsService& a) { a.PushEvent(AnalyticsEventID::AD_VIDEO_SHOW); }, "AD_VIDEO_SHOW"},
        {3, [](AnalyticsService& a) { a.PushEvent("LOADING_END"); }, "LOADING_END"},
    };
    for (const Case& c : cases) {
        // The level is read when the event is pushed, so it has to be set first. The log capture
        // and the cleared list are fresh for each row, which makes the counts below belong to this
        // push alone.
        level.currentLevel = c.level;
        platform::ScopedLogCapture log;
        client.events.clear();
        c.push(analytics);
        EXPECT_EQ(client.Names(), std::vector<std::string>{c.expected});
        EXPECT_EQ(log->Count(std::string("Analytics event ") + c.expected), 1) << "the trace line comes first";
    }
}

TEST_F(AnalyticsServiceTest, TheWinNamesTheLevelJustWonFromTheSavedLevel) {
    StartReady();
    level.currentLevel = 9;  // not read: the saved level has already moved on
    // The saved level is one past the level won, so 8 gives "007". The level manager's 9 would
    // give "009", or "008" with one taken off, so the expected name shows which source was used.
    GamePrefs::SetInt(SaveKeyName::CurrentLevel, 8);
    analytics.PushEventVersionAndLevelWin(AnalyticsEventID::LEVEL_WIN_, "");
    EXPECT_EQ(client.Names(), std::vector<std::string>{"LEVEL_WIN_1012_007"});
}

TEST_F(AnalyticsServiceTest, AnEventPushedBeforeTheServiceIsReadyIsSentOnceAfterItAnswers) {
    analytics.PushEventAsync("LOADING_START");
    // Many updates pass without an answer: the check must be asked once, not once a frame, and the
    // event must stay held back.
    Frames(30);
    EXPECT_EQ(client.checks, 1) << "the start-up check is asked at the first update";
    EXPECT_TRUE(client.events.empty());
    EXPECT_FALSE(analytics.isInited);

    // The answer may come from the service's own thread; it counts from the next update.
    std::thread([&] { client.Answer(DependencyStatus::Available); }).join();
    // The thread has been joined, so the answer has certainly arrived. The flag is still false
    // because only an update on the main thread takes it over.
    EXPECT_FALSE(analytics.isInited);
    Frames(30);
    EXPECT_TRUE(analytics.isInited);
    EXPECT_EQ(client.Names(), std::vector<std::string>{"LOADING_START"});

    // The same name again is a new event, not a duplicate to be dropped, and no frame is run
    // before it is counted.
    analytics.PushEventAsync("LOADING_START");
    EXPECT_EQ(client.events.size(), 2u) << "once ready, at once";
}

TEST_F(AnalyticsServiceTest, AnUnusableServiceIsLoggedOnceAndReleasesTheDeferredEventsWithoutAFetch) {
    testing::WorkerThreadRemoteConfig server;
    DataProblems problems;
    auto defaults = RemoteConfig::LoadDefaults(platform::AssetDir() + "/data/remote_config.json", problems);
    ASSERT_TRUE(defaults);
    // The settings are wired to a server that counts its calls. Without them the zero fetches
    // expected at the end would prove nothing.
    RemoteConfig& config = BuildRemoteConfig(scene, *defaults);
    config.client = &server;
    analytics.remoteConfig = &config;

    platform::ScopedLogCapture log;
    analytics.PushEventAsync("LOADING_START");
    Frames(1);
    client.Answer(DependencyStatus::UnavailableMissing);
    Frames(5);
    // The flag means that the service has answered, not that it can be used. If it waited for a
    // usable service, the deferred event would be held for the whole run.
    EXPECT_TRUE(analytics.isInited);
    EXPECT_EQ(log->Count("Could not resolve all analytics dependencies: UnavailableMissing"), 1);
    EXPECT_EQ(client.Names(), std::vector<std::string>{"LOADING_START"}) << "passed on; the service drops it";
    EXPECT_EQ(server.setDefaultsCalls, 0) << "no fetch in this run";
}

TEST_F(AnalyticsServiceTest, StartUpLoadsTheSavedSettingsAndFetchesOnceTheServiceIsUsable) {
    testing::WorkerThreadRemoteConfig server;
    DataProblems problems;
    auto defaults = RemoteConfig::LoadDefaults(platform::AssetDir() + "/data/remote_config.json", problems);
    ASSERT_TRUE(defaults);
    RemoteConfig& config = BuildRemoteConfig(scene, *defaults);
    config.client = &server;
    analytics.remoteConfig = &config;
    // Written after the settings were built, so the 77 read below can only come from the load that
    // start-up does at its first update.
    GamePrefs::SetInt("TimeBetween2Inter", 77);  // saved by the last run

    Frames(1);
    EXPECT_EQ(config.TimeBetween2Inter(), 77);
    EXPECT_EQ(server.setDefaultsCalls, 0) << "not before the service answers";
    // Handing over the defaults is the first step of a fetch, so one such call shows that a fetch
    // has begun. It begins inside the answer itself, without another frame.
    client.Answer(DependencyStatus::Available);
    EXPECT_EQ(server.setDefaultsCalls, 1);
}

TEST_F(AnalyticsServiceTest, TheImpressionEventHasItsSixParametersInOrder) {
    StartReady();
    // The platform name is a field of the service, while the network, unit, instance name and
    // revenue come from the impression. The currency is not set here at all: the service supplies
    // "USD".
    analytics.adPlatform = "house";
    platform::ImpressionData impression;
    impression.adNetwork = "house_network";
    impression.adUnit = "rewarded_video";
    impression.instanceName = "Revive";
    impression.revenue = 0.0125;
    analytics.PushAdImpresstion(impression);

    ASSERT_EQ(client.events.size(), 1u);
    const auto& event = client.events[0];
    EXPECT_EQ(event.name, "ad_impression");
    std::vector<std::string> names;
    for (const auto& parameter : event.parameters) names.push_back(parameter.name);
    EXPECT_EQ(names, (std::vector<std::string>{"ad_platform", "ad_source", "ad_unit_name", "ad_format", "currency",
                                               "value"}));
    using Value = std::variant<std::string, long long, double>;
    // Comparing variants checks the type held as well as the value, so a revenue sent as the text
    // "0.0125" would fail. The instance name "Revive" is what goes out as the ad format.
    EXPECT_EQ(event.parameters[0].value, Value(std::string("house")));
    EXPECT_EQ(event.parameters[1].value, Value(std::string("house_network")));
    EXPECT_EQ(event.parameters[2].value, Value(std::string("rewarded_video")));
    EXPECT_EQ(event.parameters[3].value, Value(std::string("Revive")));
    EXPECT_EQ(event.parameters[4].value, Value(std::string("USD")));
    EXPECT_EQ(event.parameters[5].value, Value(0.0125)) << "a double";
}

TEST_F(AnalyticsServiceTest, TestModeKeepsEventsInTheLogAndThePanelShowsTheMode) {
    StartReady();
    platform::Text& label = scene.CreateObject("Label").AddComponent<platform::Text>();
    analytics.TriggerTestMode(label);
    EXPECT_TRUE(analytics.isTestMode);
    EXPECT_EQ(label.text, "Analytics: test mode");

    platform::ScopedLogCapture log;
    // In test mode the trace line is still written but the client gets nothing. The service is
    // already ready, so the async push is logged at once instead of being deferred.
    level.currentLevel = 5;
    analytics.PushEventVersionAndLevel(AnalyticsEventID::LEVEL_PLAY_, "");
    analytics.PushEventAsync("LOADING_START");
    EXPECT_TRUE(client.events.empty());
    EXPECT_EQ(log->Count("Analytics event LEVEL_PLAY_1012_005"), 1);
    EXPECT_EQ(log->Count("Analytics event LOADING_START"), 1);

    analytics.TriggerTestMode(label);
    EXPECT_FALSE(analytics.isTestMode);
    EXPECT_EQ(label.text, "Analytics: live");
    // Without a label the mode still flips, so the text keeps showing "live" from the toggle
    // before while test mode is on.
    analytics.TriggerTestMode();
    EXPECT_TRUE(analytics.isTestMode);
    EXPECT_EQ(label.text, "Analytics: live") << "the second toggle leaves the label alone";
}

// The formatting needs neither a client nor a started service, so a bare component is enough.
TEST(AnalyticsServiceNames, VersionDigitsAndLevelFormat) {
    EXPECT_EQ(AnalyticsService::VersionDigits("1.0.12"), "1012");
    EXPECT_EQ(AnalyticsService::VersionDigits("2"), "2");
    platform::Scene scene;
    AnalyticsService& analytics = scene.CreateObject("AnalyticsService").AddComponent<AnalyticsService>();
    EXPECT_EQ(analytics.FormatLevel(0), "000");
    // The sign comes on top of the three digits. A win pushed while the saved level is 0 would
    // format -1 this way.
    EXPECT_EQ(analytics.FormatLevel(-1), "-001") << "a won level below 1 keeps its sign";
    // The number of zeros in the format sets the smallest width, so "0000" turns 42 into "0042".
    analytics.levelSuffixFormat = "0000";
    EXPECT_EQ(analytics.FormatLevel(42), "0042");
}

}  // namespace
}  // namespace rg
