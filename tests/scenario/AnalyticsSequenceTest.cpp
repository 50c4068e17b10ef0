// The analytics the game writes while the autoplay bot plays levels 1 and 2 from a fresh profile,
// with the services the application makes (the analytics file in the data folder, the local
// remote configuration server on the shipped file): every line of analytics.jsonl is one event
// in the order the game sent it, and the events follow the game's story. Without network the
// remote settings' fetch fails and the game plays on.

#include "scenario/ServicedRun.h"

#include "app/AutoplayBot.h"
#include "core/ListExtension.h"
#include "services/AnalyticsService.h"
#include "services/RemoteConfig.h"

#include "platform/Log.h"
#include "platform/Network.h"
#include "platform/Random.h"
#include "platform/services/AnalyticsFileClient.h"
#include "platform/services/AttributionFile.h"
#include "platform/services/LocalRemoteConfigServer.h"
#include "platform/services/MainThreadQueue.h"

#include <nlohmann/json.hpp>

#include <fmt/format.h>

#include <algorithm>
#include <fstream>
#include <iostream>
#include <regex>
#include <tuple>
#include <vector>

namespace rg::scenario {
namespace {

namespace fs = std::filesystem;
using app::AutoplayBot;

class AnalyticsSequence : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Random::Seed(7);
        ListExtension::Seed(7);
    }
    void TearDown() override {
        platform::Network::ForceOffline(false);
        if (!HasFailure()) return;
        for (const std::string& line : sent) std::cerr << "  sent: " << line << "\n";
    }

    // The events named by the service's trace lines, in the order it sent them.
    void CollectSent() {
        static const std::string kPrefix = "Analytics event ";
        for (const platform::LogLine& line : log->Lines()) {
            if (line.text.rfind(kPrefix, 0) == 0) sent.push_back(line.text.substr(kPrefix.size()));
        }
    }

    // Index of the only event named `name`; fails unless there is exactly one.
    std::ptrdiff_t Only(const std::string& name) const {
        EXPECT_EQ(std::count(sent.begin(), sent.end(), name), 1) << name;
        return std::find(sent.begin(), sent.end(), name) - sent.begin();
    }

    platform::ScopedLogCapture log;
    std::vector<std::string> sent;
};

// "2026-12-23T10:36:59.120Z"
bool IsIsoTime(const std::string& text) {
    static const std::regex iso(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z)");
    return std::regex_match(text, iso);
}

using TurnKey = std::tuple<int, int, int>;

bool IsGameEvent(const std::string& name) {
    return name.rfind("LOADING_", 0) == 0 || name.rfind("LEVEL_", 0) == 0 || name.rfind("TUTORIAL_", 0) == 0;
}

// Every event is the game's or one of the ads' (nothing unknown), and the ads' come in the order
// of their flows.
// `earning` counts the impressions that earned something.
void ExpectAdEventsInOrder(const std::vector<std::string>& lines, int& earning) {
    int bannersAsked = 0, interLoads = 0, interShows = 0, videoShows = 0, videoRewards = 0;
    for (const std::string& line : lines) {
        const nlohmann::json event = nlohmann::json::parse(line, nullptr, false);
        ASSERT_TRUE(event.is_object()) << line;
        const std::string name = event["event"];
        SCOPED_TRACE(line);
        if (name == "AD_BANNER_SHOW") {
            ++bannersAsked;
        } else if (name == "AD_INTERSTITIAL_LOAD") {
            ++interLoads;
        } else if (name == "AD_INTERSTITIAL_SHOW") {
            EXPECT_LT(interShows++, interLoads) << "an interstitial shown with no load before it";
        } else if (name == "AD_VIDEO_SHOW") {
            ++videoShows;
        } else if (name == "AD_VIDEO_REWARD") {
            EXPECT_LT(videoRewards++, videoShows) << "a reward with no video shown before it";
        } else if (name == "ad_impression") {
            EXPECT_GT(bannersAsked + interShows + videoShows, 0) << "an impression before any ad was shown";
            const nlohmann::json& params = event["params"];
            ASSERT_EQ(params.size(), 6u);
            EXPECT_EQ(params["ad_platform"], "house");
            EXPECT_EQ(params["currency"], "USD");
            for (const char* key : {"ad_source", "ad_unit_name", "ad_format"}) {
                EXPECT_TRUE(params[key].is_string() && !params[key].get<std::string>().empty()) << key;
            }
            ASSERT_TRUE(params["value"].is_number());
            EXPECT_GE(params["value"].get<double>(), 0);
            if (params["value"].get<double>() > 0) ++earning;
        } else {
            EXPECT_TRUE(IsGameEvent(name)) << "unexpected event " << name;
        }
    }
}

TEST_F(AnalyticsSequence, LevelsOneAndTwoFromAFreshProfile) {
    ServicedRun run;
    AutoplayBot& bot = run.Play(2, 3000);
    ASSERT_EQ(bot.outcome(), AutoplayBot::Outcome::Won) << bot.reason();
    CollectSent();

    // The file holds every event sent, in order, one well-formed line each.
    const std::vector<std::string> lines = run.Lines();
    ASSERT_EQ(lines.size(), sent.size());
    std::string lastTime;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(lines[i]);
        const nlohmann::json event = nlohmann::json::parse(lines[i], nullptr, false);
        ASSERT_TRUE(event.is_object());
        ASSERT_EQ(event.size(), 3u);
        ASSERT_TRUE(event["event"].is_string() && event["params"].is_object() && event["time"].is_string());
        EXPECT_EQ(event["event"], sent[i]);
        const std::string time = event["time"];
        EXPECT_TRUE(IsIsoTime(time));
        EXPECT_GE(time, lastTime) << "lines are appended as they are sent";
        lastTime = time;
    }

    // The first load; a fresh profile's first level opens on the tutorial, whose last tap
    // starts the first turn.
    const auto loadingStart = Only("LOADING_START");
    const auto loadingEnd = Only("LOADING_END");
    const auto play1 = Only("LEVEL_PLAY_100_001");
    const auto tutorialStart = Only("TUTORIAL_START_100");
    const auto tutorialStep = Only("TUTORIAL_STEP_1_100");
    const auto tutorialEnd = Only("TUTORIAL_COMPLETE_100");
    const auto firstTurn = Only("LEVEL_P_100_001_CP_1_1_1");
    EXPECT_EQ(loadingStart, 0) << "sent once the service has answered, before anything else";
    EXPECT_LT(loadingStart, loadingEnd);
    EXPECT_LT(loadingEnd, play1);
    EXPECT_LT(play1, tutorialStart);
    EXPECT_LT(tutorialStart, tutorialStep);
    EXPECT_LT(tutorialStep, tutorialEnd);
    EXPECT_LT(tutorialEnd, firstTurn);

    std::ptrdiff_t previousWin = play1;
    for (int level = 1; level <= 2; ++level) {
        SCOPED_TRACE(fmt::format("level {}", level));
        const std::string code = fmt::format("100_{:03}", level);
        const auto play = Only("LEVEL_PLAY_" + code);
        const auto win = Only("LEVEL_WIN_" + code);
        EXPECT_EQ(std::count(sent.begin(), sent.end(), "LEVEL_LOSE_" + code), 0);
        EXPECT_GE(play, previousWin) << "a level starts after the one before was won";
        ASSERT_LT(play, win);
        previousWin = win;

        // Between its start and its win: each turn of the level once, in the data's order; the
        // train's level-ups one by one; the abilities taken (at the start, on a level-up, as a
        // checkpoint's gift). Nothing else of this level.
        const std::regex turn("LEVEL_P_" + code + R"(_CP_(\d+)_(\d+)_(\d+))");
        const std::regex levelUp("LEVEL_" + code + R"(_LEVELUP_(\d+))");
        const std::regex ability("LEVEL_" + code + R"((_START|_CP)?_ABILITY_\d+)");
        std::vector<TurnKey> turns;
        std::vector<int> levelUps;
        int abilities = 0;
        for (std::ptrdiff_t i = 0; i < static_cast<std::ptrdiff_t>(sent.size()); ++i) {
            const std::string& name = sent[static_cast<std::size_t>(i)];
            if (name.find(code) == std::string::npos) continue;
            if (i != play && i != win) {
                EXPECT_TRUE(i > play && i < win) << name << " comes during the level";
            }
            std::smatch m;
            if (std::regex_match(name, m, turn)) {
                turns.emplace_back(std::stoi(m[1]), std::stoi(m[2]), std::stoi(m[3]));
            } else if (std::regex_match(name, m, levelUp)) {
                levelUps.push_back(std::stoi(m[1]));
            } else if (std::regex_match(name, ability)) {
                ++abilities;
            } else if (i != play && i != win) {
                ADD_FAILURE() << "unexpected event " << name;
            }
        }
        std::vector<TurnKey> expected;
        const auto& stations = run.Data().levelData.levels[static_cast<std::size_t>(level)].checkpointStations;
        for (std::size_t c = 0; c < stations.size(); ++c) {
            for (std::size_t w = 0; w < stations[c].waves.size(); ++w) {
                for (std::size_t t = 0; t < stations[c].waves[w].turns.size(); ++t) {
                    expected.emplace_back(static_cast<int>(c + 1), static_cast<int>(w + 1), static_cast<int>(t + 1));
                }
            }
        }
        EXPECT_EQ(turns, expected);
        ASSERT_FALSE(levelUps.empty()) << "the train levels up in every level";
        for (std::size_t i = 0; i < levelUps.size(); ++i) {
            EXPECT_EQ(levelUps[i], levelUps[0] + static_cast<int>(i)) << "level-ups come one by one";
        }
        EXPECT_GE(abilities, 1) << "an ability was taken";
    }

    // The ads' events, wherever they fell, follow their flows: a video pays only after it was
    // shown, an interstitial is shown only after a load asked for it, an impression comes only
    // once something was asked for on screen, and carries the network's six values. Every
    // impression that earned something has its revenue record.
    int earning = 0;
    ExpectAdEventsInOrder(lines, earning);
    int records = 0;
    for (const std::string& line : run.Lines(platform::AttributionFile::kFileName)) {
        const nlohmann::json record = nlohmann::json::parse(line, nullptr, false);
        ASSERT_TRUE(record.is_object()) << line;
        if (record["source"] == "house_mediation") ++records;
    }
    EXPECT_EQ(records, earning);
    EXPECT_GE(Only("AD_BANNER_SHOW"), loadingEnd) << "the banner is asked for once the game has loaded";
}

TEST_F(AnalyticsSequence, OfflineTheFetchFailsAndTheGamePlaysOn) {
    platform::Network::ForceOffline(true);
    ServicedRun run;
    AutoplayBot& bot = run.Play(1, 1500);
    ASSERT_EQ(bot.outcome(), AutoplayBot::Outcome::Won) << bot.reason();
    CollectSent();

    EXPECT_EQ(log->Count("Fetch encountered an error."), 1);
    EXPECT_EQ(log->Count("Fetch completed successfully!"), 0);
    const RemoteConfig* config = AnalyticsService::Instance().remoteConfig.Get();
    ASSERT_NE(config, nullptr);
    EXPECT_FALSE(config->isFetched);
    EXPECT_EQ(config->TimeBetween2Inter(), config->infos[1].defaultValue) << "the defaults stay";
    // The analytics file is local: the events still reach it.
    EXPECT_EQ(run.Lines().size(), sent.size());
    Only("LEVEL_WIN_100_001");
}

}  // namespace
}  // namespace rg::scenario
