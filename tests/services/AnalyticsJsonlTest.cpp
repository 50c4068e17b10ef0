// The services as the app assembles them, on the scene's clock and a temporary data folder:
// events reach analytics.jsonl in the order the game made them (the deferred loading event
// first, once), each line valid JSON of the agreed shape, while the settings are fetched from
// the local server and saved at quit.
#include "core/CoreTestSupport.h"
#include "core/DataTestSupport.h"

#include "core/GamePrefs.h"
#include "level/LevelManager.h"
#include "services/AnalyticsService.h"
#include "services/RemoteConfig.h"

#include "platform/Paths.h"
#include "platform/Scene.h"
#include "platform/services/AnalyticsFileClient.h"
#include "platform/services/LocalRemoteConfigServer.h"
#include "platform/services/MainThreadQueue.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <string>
#include <vector>

namespace rg {
namespace {

using namespace std::chrono_literals;

// 120 of these frames make one second of scene time, so the 0.3 s latency below lasts about 36
// frames.
constexpr double kFrame = 1.0 / 120.0;
// 1,800,000,000 seconds after the epoch is 2027-01-15T08:00:00Z, the exact time expected in each
// line of the file. The file client and the server share it, so no result depends on the real
// clock.
const auto kNow = std::chrono::system_clock::time_point(1'800'000'000s);

TEST(AnalyticsJsonl, TheAssembledServicesWriteTheGamesEventsInOrderAndFetchTheSettings) {
    testing::TempPrefs prefs;
    testing::TempDataFolder folder;
    folder.Write("remote_config.json", R"({"server": {"fetch": "success", "latency": 0.3,
        "values": {"LevelStartShowInter": 5}}})");
    DataProblems problems;
    // The defaults come from the shipped file, not from the one just written to the temporary
    // folder, which only feeds the local server.
    auto defaults = RemoteConfig::LoadDefaults(platform::AssetDir() + "/data/remote_config.json", problems);
    ASSERT_TRUE(defaults);

    {
        // The order matters: the queue is built on the scene, and both the file client and the
        // server on the queue, so each is destroyed before what it was built on. The block also
        // ends the client's life before the file is read back.
        platform::Scene scene;
        platform::MainThreadQueue queue(scene);
        platform::AnalyticsFileClient file(queue, folder.File(platform::AnalyticsFileClient::kFileName),
                                           [] { return kNow; });
        platform::LocalRemoteConfigServer server(queue, folder.File("remote_config.json"),
                                                 {.clock = [] { return kNow; }, .reachable = [] { return true; }});
        // Pointers, because the components are created inside the assembly's block and used after
        // it has closed.
        LevelManager* level = nullptr;
        AnalyticsService* analytics = nullptr;
        {
            platform::Scene::Assembly assembly(scene);
            level = &scene.CreateObject("LevelManager").AddComponent<LevelManager>();
            analytics = &scene.CreateObject("AnalyticsService").AddComponent<AnalyticsService>();
            analytics->analyticsClient = &file;
            analytics->applicationVersion = "1.0.12";
            RemoteConfig& config = BuildRemoteConfig(scene, *defaults);
            config.client = &server;
            analytics->remoteConfig = &config;
        }
        // The first loading screen opens before the service is ready.
        analytics->PushEventAsync("LOADING_START");
        // One second of frames, well past the latency. The deferred loading event must also go out
        // here, or it would land after LOADING_END.
        for (int i = 0; i < 120; ++i) scene.Frame(kFrame);
        EXPECT_EQ(analytics->remoteConfig->LevelStartShowInter(), 5) << "fetched during the load";
        analytics->PushEvent("LOADING_END");
        // Level 1 with version 1.0.12 gives the middle part "1012_001" of both names pushed next.
        level->currentLevel = 1;
        analytics->PushEventVersionAndLevel(AnalyticsEventID::LEVEL_PLAY_, "");
        analytics->PushEventVersionAndLevel(AnalyticsEventID::LEVEL_P_, "_CP_1_1_1");
        scene.SendApplicationQuit();
    }
    EXPECT_EQ(GamePrefs::GetInt("LevelStartShowInter"), 5) << "saved at quit after the fetch";

    std::ifstream in(folder.File("analytics.jsonl"));
    std::vector<std::string> names;
    for (std::string line; std::getline(in, line);) {
        // With exceptions turned off, a bad line comes back as a discarded value and can be
        // printed. The ordered type keeps the keys as written; the plain one sorts them, and since
        // event, params, time is also alphabetical, it would hide a wrong order.
        const auto event = nlohmann::ordered_json::parse(line, nullptr, false);
        ASSERT_FALSE(event.is_discarded()) << line;
        std::vector<std::string> keys;
        for (const auto& item : event.items()) keys.push_back(item.key());
        EXPECT_EQ(keys, (std::vector<std::string>{"event", "params", "time"})) << line;
        EXPECT_TRUE(event["params"].is_object()) << line;
        EXPECT_EQ(event["time"], "2027-01-15T08:00:00.000Z");
        names.push_back(event["event"]);
    }
    // Comparing the whole list also catches a loading event written twice.
    EXPECT_EQ(names, (std::vector<std::string>{"LOADING_START", "LOADING_END", "LEVEL_PLAY_1012_001",
                                               "LEVEL_P_1012_001_CP_1_1_1"}));
}

}  // namespace
}  // namespace rg
