#pragma once
// A small scene for the seed tests: the game state with a short experience table, the train, the
// scenery speed, a level of one checkpoint with two waves (so the first wave's end is not the
// level's last turn), the in-level screen with the experience bar, and the seed pool as the game
// builds it. No choice screen: the tests make the choices themselves, as the player would.

#include "core/EventDispatcher.h"
#include "core/GameManager.h"
#include "level/LevelManager.h"
#include "pools/ObjectPooling.h"
#include "progression/ExpProcessUIBuilder.h"
#include "progression/ExpSeedBuilder.h"
#include "progression/ExpsPooling.h"
#include "train/TrainBuilder.h"
#include "ui/UiManager.h"
#include "view/ParallaxManager.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Scene.h"

#include "core/CoreTestSupport.h"
#include "platform/SceneTestSupport.h"

#include <functional>
#include <string>
#include <vector>

namespace rg::testing {

class ExpTestScene {
public:
    // Experience per seed: Blue 1, Orange 2, Red 5; flights take 0.6 to 1.1 s.
    static ExpSeedData SeedValues() {
        ExpSeedData data;
        data.seeds[0].exp = 1;
        data.seeds[1].exp = 2;
        data.seeds[2].exp = 5;
        for (auto& seed : data.seeds) {
            seed.speedFall = 9;
            seed.speedMove = 4;
        }
        data.offsetTrain = {0, 1, 0};
        data.startTime = 0.6f;
        data.endTime = 1.1f;
        return data;
    }

    TempPrefs prefs;
    platform::Scene scene;
    platform::ScopedLogCapture log;
    GameManager* game = nullptr;
    LevelManager* level = nullptr;
    ParallaxManager* parallax = nullptr;
    TrainController* train = nullptr;
    ExpsPooling* pool = nullptr;
    ExpProcessUI* bar = nullptr;

    explicit ExpTestScene(std::vector<int> exps = {0, 0, 10, 25, 45, 70}) {
        GameManager::IsPauseGame = false;
        {
            platform::Scene::Assembly assembly(scene);
            scene.CreateObject("EventDispatcher").AddComponent<EventDispatcher>();
            game = &scene.CreateObject("GameManager").AddComponent<GameManager>();
            game->trainExpData.exps = std::move(exps);
            game->trainData.trains.push_back(TrainInfo{100});
            game->gunData.guns.push_back(GunInfo{});
            train = &BuildTrain(scene, nullptr);
            parallax = &scene.CreateObject("ParallaxManager").AddComponent<ParallaxManager>();

            auto& ui = scene.CreateObject("UiManager").AddComponent<UiManager>();
            auto& hud = scene.CreateObject("InGamePopup").AddComponent<InGamePopup>();
            ui.inGamePopup = &hud;
            bar = &ExpProcessUIBuilder::Build(scene, hud.transform());
            hud.expProcessUi = bar;

            auto& pooling = scene.CreateObject("ObjectPooling").AddComponent<ObjectPooling>();
            pool = &ExpSeedBuilder::BuildPool(scene, nullptr, SeedValues());
            pooling.expsPooling = pool;

            level = &scene.CreateObject("LevelManager").AddComponent<LevelManager>();
            Turn turn;
            turn.enemies = {Enemy(1, 1, 1, 1)};
            Wave wave;
            wave.turns = {turn};
            CheckpointStation checkpoint;
            checkpoint.waves = {wave, wave};
            level->currentData.checkpointStations = {checkpoint};
            // The next wave never comes within a test.
            level->delaySpawnEnemyNextWave = 1000;
        }
        platform::testing::StepFrames(scene, 1);
    }
    ~ExpTestScene() { GameManager::IsPauseGame = false; }
    ExpTestScene(const ExpTestScene&) = delete;
    ExpTestScene& operator=(const ExpTestScene&) = delete;

    void Step(double seconds) { platform::testing::StepSeconds(scene, seconds); }
    bool StepUntil(const std::function<bool()>& done, double maxSeconds = 10) {
        return platform::testing::StepUntil(scene, done, maxSeconds);
    }
    // The level went on after the pull: the next wave is on its way, or the gate opens.
    bool LevelMovedOn() { return log->Count("delay next wave") > 0 || log->Count("Open left gate then move to cento") > 0; }
    // Makes the first wave's end the level's very last turn.
    void MakeLastTurn() { level->waveIndex = 1; }

    // Every seed object of the pool's inner pools.
    std::vector<ExpSeed*> AllSeeds() const {
        std::vector<ExpSeed*> seeds;
        for (const auto& entry : pool->poolingDicts) {
            if (!entry.second) continue;
            for (const auto& ref : entry.second->pools) {
                if (ExpSeed* seed = ref.Get()) seeds.push_back(seed);
            }
        }
        return seeds;
    }
    std::vector<ExpSeed*> ActiveSeeds() const {
        std::vector<ExpSeed*> active;
        for (ExpSeed* seed : AllSeeds()) {
            if (seed->gameObject().activeInHierarchy()) active.push_back(seed);
        }
        return active;
    }
    // Seeds that reached the train so far.
    int Arrivals() {
        int n = 0;
        const std::string prefix = "Increase exp ";
        for (const auto& line : log->Lines()) {
            if (line.text.rfind(prefix, 0) == 0) ++n;
        }
        return n;
    }
};

}  // namespace rg::testing
