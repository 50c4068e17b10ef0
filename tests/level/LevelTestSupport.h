#pragma once
// A small level scene for the level flow tests: the bus, the game state, the screens the level
// reaches, the enemy pool with recording enemies, eight spawn points, the station with its slide
// points, and the level controller, plus helpers to build level tables and to step until a
// condition holds.

#include "core/EventDispatcher.h"
#include "core/EventDispatcherExtension.h"
#include "core/GameManager.h"
#include "core/GamePrefs.h"
#include "core/SaveKeyName.h"
#include "level/EnemySpawner.h"
#include "level/LevelManager.h"
#include "level/StationBuilder.h"
#include "pools/EnemyPooling.h"
#include "pools/ObjectPooling.h"
#include "ui/UiManager.h"

#include "platform/Log.h"
#include "platform/Scene.h"

#include "core/CoreTestSupport.h"
#include "platform/SceneTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace rg::testing {

// Notes every start, so a test sees the order and the spawn points of a turn's enemies.
class RecordingEnemy : public BaseEnemy {
public:
    struct Spawn {
        int type;
        int spawnIndex;
    };
    inline static std::vector<Spawn> spawns;
    int type = 0;

    void StartMove(int spawnIndex, float /*damageRate*/, float /*hpRate*/) override {
        spawns.push_back({type, spawnIndex});
    }
};

// Counts the end-of-wave pulls; `onPull` stands for the seeds' flight and the choices after it.
class CountingSeeds : public ExpsPooling {
public:
    int pulls = 0;
    std::function<void()> onPull;
    void RespawnAllAndMoveToTrain() override {
        pulls += 1;
        if (onPull) onPull();
    }
};

inline Turn MakeTurn(std::vector<Enemy> groups, int bossIndex = 0) {
    Turn turn;
    turn.enemies = std::move(groups);
    turn.boss = Enemy(bossIndex, 1, 1.5f, 2.0f);
    return turn;
}

inline CheckpointStation MakeCheckpoint(std::vector<std::vector<Turn>> waves, int rideSeconds) {
    CheckpointStation checkpoint;
    for (auto& turns : waves) {
        Wave wave;
        wave.turns = std::move(turns);
        checkpoint.waves.push_back(std::move(wave));
    }
    checkpoint.moveToCheckpointDuration = rideSeconds;
    return checkpoint;
}

// A table whose levels 1..count are all `level`, each named after its number.
inline LevelData MakeTable(const Level& level, int count) {
    LevelData data;
    data.levels.emplace_back();
    for (int i = 1; i <= count; ++i) {
        data.levels.push_back(level);
        data.levels.back().name = "Level " + std::to_string(i);
    }
    return data;
}

class LevelScene {
public:
    TempPrefs prefs;
    platform::Scene scene;
    platform::ScopedLogCapture log;
    LevelManager* level = nullptr;
    EnemySpawner* spawner = nullptr;
    EnemyPooling* enemyPool = nullptr;
    Station* station = nullptr;
    StationPoint* points = nullptr;
    platform::GameObject* warning = nullptr;
    CountingSeeds* seeds = nullptr;
    int startShoot = 0, stopShoot = 0, trainStopMove = 0;

    // Builds and starts the scene with the level table `table` and the saved level `savedLevel`.
    explicit LevelScene(LevelData table, int savedLevel = 1) {
        RecordingEnemy::spawns.clear();
        GameManager::IsPauseGame = false;
        prefs.store().SetInt(SaveKeyName::CurrentLevel, savedLevel);
        prefs.store().SetInt(SaveKeyName::TutorialShowed, 1);
        {
            platform::Scene::Assembly assembly(scene);
            scene.CreateObject("EventDispatcher").AddComponent<EventDispatcher>();

            auto& game = scene.CreateObject("GameManager").AddComponent<GameManager>();
            game.trainExpData.exps = {0, 0, 10, 25};
            game.trainData.trains.push_back(TrainInfo{100});
            game.gunData.guns.push_back(GunInfo{});

            auto& ui = scene.CreateObject("UiManager").AddComponent<UiManager>();
            ui.inGamePopup = &scene.CreateObject("InGamePopup").AddComponent<InGamePopup>();
            ui.selectAbilityPopup = &scene.CreateObject("SelectAbilityPopup").AddComponent<SelectAbilityPopup>();
            ui.winPopup = &scene.CreateObject("WinPopup").AddComponent<WinPopup>();
            ui.abilityGiftEndCheckpoint =
                &scene.CreateObject("AbilityGiftEndCheckpoint").AddComponent<AbilityGiftEndCheckpoint>();

            auto& pooling = scene.CreateObject("ObjectPooling").AddComponent<ObjectPooling>();
            seeds = &scene.CreateObject("ExpsPooling").AddComponent<CountingSeeds>();
            pooling.expsPooling = seeds;

            enemyPool = &scene.CreateObject("EnemyPooling").AddComponent<EnemyPooling>();
            enemyPool->miniTemplates = {EnemyTemplate("Spider", 0), EnemyTemplate("Bat", 1)};

            spawner = &scene.CreateObject("EnemySpawner").AddComponent<EnemySpawner>();
            for (int i = 0; i < 8; ++i) {
                auto& point = scene.CreateObject("SpawnPoint" + std::to_string(i), &spawner->transform());
                point.transform().SetPosition({-4.0f + static_cast<float>(i), 6.0f, 0});
            }
            spawner->enemySpawnPoses = {{0, 0, 3}, {1, 4, 7}};

            station = &BuildStation(scene, nullptr);
            points = &BuildStationPoint(scene, nullptr, StationPointLayout{});
            warning = &scene.CreateObject("Warning");
            warning->SetActive(false);

            level = &scene.CreateObject("LevelManager").AddComponent<LevelManager>();
            level->levelData = std::move(table);
            level->bossData.baseBoss.resize(3);
            level->bossData.baseBoss[1].kind = BossKind::SpiderTrainBoss;
            level->bossData.baseBoss[1].Hp = 500;
            level->station = station;
            level->stationPoint = points;
            level->warning = warning;
            level->delayWarning = 1.0f;
        }
        Listen(EventID::StartShoot, startShoot);
        Listen(EventID::StopShoot, stopShoot);
        Listen(EventID::TrainStopMove, trainStopMove);
        platform::testing::StepFrames(scene, 1);
    }
    ~LevelScene() { GameManager::IsPauseGame = false; }

    LevelScene(const LevelScene&) = delete;
    LevelScene& operator=(const LevelScene&) = delete;

    LevelManager& lm() { return *level; }
    double Now() const { return scene.time().GameTime(); }

    // Steps frame by frame until `done` holds; false after `maxSeconds`.
    bool StepUntil(const std::function<bool()>& done, double maxSeconds = 30) {
        return platform::testing::StepUntil(scene, done, maxSeconds);
    }
    void Step(double seconds) { platform::testing::StepSeconds(scene, seconds); }
    bool Logged(const std::string& line) { return log->Count(line) > 0; }
    int Count(const std::string& line) { return log->Count(line); }

    // Sets up and starts the saved level. The choice screen has no columns here, so it takes the
    // first offer by itself; this waits for the train to set off after the choice's reset. The
    // first play of level 1 opens the tutorial instead, which waits for its tap.
    void StartLevel() {
        level->SetupNewLevel();
        const bool tutorial = level->currentLevel == 1 && GamePrefs::GetInt(SaveKeyName::TutorialShowed, 0) == 0;
        level->StartLevel();
        if (!tutorial) StepUntil([this] { return Logged("Open Right Gate"); }, 2);
    }
    // Waits until the train has left the station and the ride timer runs.
    bool WaitDeparted() {
        return StepUntil([this] { return Logged("DelayToBeforeBarrierCheckPointOrStation"); });
    }
    // Waits until the current turn has sent all its enemies.
    bool WaitTurnSpawned(double maxSeconds = 30) {
        return StepUntil([this] { return Logged(TurnLine()) && level->enemies.empty(); }, maxSeconds);
    }
    std::string TurnLine() const {
        return "Spawn Enemy at " + std::to_string(level->checkpointIndex + 1) + "-" +
               std::to_string(level->waveIndex + 1) + "-" + std::to_string(level->turnIndex + 1);
    }
    // One enemy dies as dying enemies do: it posts EnemyDeath.
    void KillOne() { EventDispatcherExtension::PostEvent(EventID::EnemyDeath); }
    void Kill(int count) {
        for (int i = 0; i < count; ++i) KillOne();
    }

private:
    static platform::Prefab<BaseEnemy> EnemyTemplate(std::string name, int type) {
        return platform::Prefab<BaseEnemy>(name, [name, type](platform::Scene& s, platform::Transform* parent) -> BaseEnemy& {
            auto& enemy = s.CreateObject(name, parent).AddComponent<RecordingEnemy>();
            enemy.type = type;
            return enemy;
        });
    }
    void Listen(EventID id, int& counter) {
        int* target = &counter;
        callbacks_.emplace_back([target] { *target += 1; });
        EventDispatcherExtension::RegisterListener(id, callbacks_.back());
    }
    std::vector<EventCallback> callbacks_;
};

}  // namespace rg::testing
