// The managers of the main scene, the remote settings and the release switch.

#include "app/GameSceneBuilder.h"
#include "app/SwitchAabTest.h"

#include "core/DataProblem.h"
#include "core/DateTime.h"
#include "core/EventDispatcher.h"
#include "core/GameData.h"
#include "core/GameManager.h"
#include "level/LevelManager.h"
#include "progression/AbilitesSystem.h"
#include "progression/EggBuilder.h"
#include "services/AdsManager.h"
#include "services/AnalyticsService.h"
#include "services/RemoteConfig.h"

#include "platform/Log.h"
#include "platform/Paths.h"
#include "platform/services/HouseAdServices.h"

#include <cmath>
#include <cstdint>
#include <functional>

namespace rg::app {

using namespace rg::platform;

namespace {

// The ads pace on the network's clock from the session's start, so the same seed (and a replay)
// makes the same ads. A scene given no start: headless from a fixed date, a window on the wall clock.
std::function<DateTime()> AdsClock(const SceneContext& context) {
    if (!context.ads || (!context.headless && !context.clockStartUtc)) return {};
    const platform::HouseAdNetwork& network = context.ads->network;
    const DateTime start = context.clockStartUtc
                               ? DateTime(*context.clockStartUtc, DateTimeKind::Utc).ToLocalTime()
                               : DateTime(2026, 1, 1, 12, 0, 0, DateTimeKind::Local);
    return [&network, start] {
        const auto ticks = static_cast<std::int64_t>(std::llround(network.Clock() * DateTime::TicksPerSecond));
        return DateTime(start.Ticks() + ticks, start.Kind());
    };
}

}  // namespace

void GameSceneBuilder::BuildManagers() {
    // The switch comes first so the frame rate and the log are set before anything else wakes.
    Object("SwitchAabTest").AddComponent<SwitchAabTest>().isTestGame = context_.isTestGame;
    Object("EventDispatcher").AddComponent<EventDispatcher>();

    GameManager& game = Object("GameManager").AddComponent<GameManager>();
    game.trainExpData = context_.data.trainExpData;
    game.trainData = context_.data.trainData;
    game.gunData = context_.data.gunData;
    game.eggTemplate = EggBuilder::Template(tuning_.egg);

    LevelManager& level = Object("LevelManager").AddComponent<LevelManager>();
    level.levelData = context_.data.levelData;
    level.bossData = context_.data.bossData;
    const GameTuning::LevelManager& values = tuning_.levelManager;
    level.maxLevelPossible = values.maxLevelPossible;
    level.delayToStartCheckpoint = values.delayToStartCheckpoint;
    level.delaySpawnEnemyNextWave = values.delaySpawnEnemyNextWave;
    level.delayWarning = values.delayWarning;
    level.startToBeforeBarrierTime = values.startToBeforeBarrierTime;
    level_ = &level;
    Object("AbilitesSystem").AddComponent<AbilitesSystem>();
    if (context_.ads) {
        BuildAds(scene_, *context_.ads, nullptr, AdsClock(context_));
    } else {
        Object("AdsManager").AddComponent<AdsManager>();
    }
    AnalyticsService& analytics = Object("AnalyticsService").AddComponent<AnalyticsService>();
    analytics.analyticsClient = context_.analytics;
    if (context_.ads) analytics.adPlatform = context_.ads->mediation.PlatformName();
    analytics.isTestMode = false;  // true: events reach the log only
    // The remote settings hold their designer defaults (and the saved copy) until a fetch.
    DataProblems problems;
    if (auto defaults = RemoteConfig::LoadDefaults(DataFile(RemoteConfig::kDataFileName), problems)) {
        RemoteConfig& config = BuildRemoteConfig(scene_, std::move(*defaults));
        config.client = context_.remoteConfig;
        analytics.remoteConfig = &config;
    } else {
        for (const DataProblem& problem : problems) Log::Error("GameScene: " + problem.ToString());
    }
}

}  // namespace rg::app
