/*
 * Assembles a small level in SetUp, runs one frame, then gives the train its record and sets the
 * level's boss flags. A test then calls Spawn to build and register a boss, moves time on with
 * Step or StepUntil, and reads the outcome from the shared pointers, the recorded seed drops and
 * the captured log. Strikes and Plays parse log text, so they depend on the exact wording of those
 * lines.
 */
#pragma once
// A small boss arena: the bus, the game state with an egg template, a train whose record has
// 1000 health, a sound manager whose plays show in the log, the seed pools recording their
// drops, the level controller (to see BossDeath) and the shipped boss skeletons. Bosses are
// built from a quick template: short delays and a fast run, so whole fights take seconds.

#include "combat/BaseBoss.h"
#include "combat/BossBuilder.h"

#include "audio/SoundData.h"
#include "audio/SoundManager.h"
#include "core/EventDispatcher.h"
#include "core/GameManager.h"
#include "level/LevelManager.h"
#include "pools/ObjectPooling.h"
#include "progression/Egg.h"
#include "train/TrainBuilder.h"
#include "train/TrainController.h"

#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/audio/AudioClip.h"

#include "core/CoreTestSupport.h"
#include "platform/SceneTestSupport.h"
#include "ui/ScreenTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace rg::testing {

// Overrides the rectangle drop without calling the base, so a drop leaves a record of its
// arguments and no seeds from this call.
class RecordingSeeds : public ExpsPooling {
public:
    struct Drop {
        int index;
        platform::Vector3 at;
        float minX, maxX, minY, maxY;
        int count;
    };
    std::vector<Drop> drops;

    void ShowWithCountInRectangle(int index, platform::Vector3 pos, float minX, float maxX, float minY, float maxY,
                                  int count) override {
        drops.push_back({index, pos, minX, maxX, minY, maxY, count});
    }
};

// Shared by the game data, the InitInfo call in SetUp and SetTrainPercent, so a percentage always
// refers to the same full health.
inline constexpr int kTrainRecordHp = 1000;
inline constexpr float kBossSpawnX = -9.0f;
inline constexpr float kTrackY = -2.2f;

class BossArena : public ::testing::Test {
protected:
    void SetUp() override {
        GameManager::IsPauseGame = false;
        // A fixed seed makes the random draws repeat from run to run.
        platform::Random::Seed(11);
        platform::DataErrors errors;
        skeletons = BossBuilder::LoadSkeletons(errors);
        ASSERT_TRUE(errors.empty()) << errors.front();
        {
            // The inner block closes the assembly before the first frame is stepped, with all the
            // objects of the arena in place.
            platform::Scene::Assembly assembly(scene);
            scene.CreateObject("EventDispatcher").AddComponent<EventDispatcher>();
            game = &scene.CreateObject("GameManager").AddComponent<GameManager>();
            game->trainData.trains.push_back(TrainInfo{kTrainRecordHp});
            game->gunData.guns.push_back(GunInfo{});
            game->trainExpData.exps = {0, 0, 10, 25};
            game->eggTemplate = platform::Prefab<Egg>("Egg", [](platform::Scene& s, platform::Transform* parent) -> Egg& {
                return s.CreateObject("Egg", parent).AddComponent<Egg>();
            });
            MakeSoundManager(scene);
            auto& pooling = scene.CreateObject("ObjectPooling").AddComponent<ObjectPooling>();
            seeds = &scene.CreateObject("ExpsPooling").AddComponent<RecordingSeeds>();
            pooling.expsPooling = seeds;
            level = &scene.CreateObject("LevelManager").AddComponent<LevelManager>();
            train = &BuildTrain(scene, nullptr);
        }
        platform::testing::StepFrames(scene, 1);
        // Comes after the first frame, so the record is applied to a train that has already been
        // through it.
        train->InitInfo(TrainInfo{kTrainRecordHp});
        level->isHasBossInTurn = true;
        level->isHasBossInCheckpoint = true;
    }
    // The pause flag is static and outlives the scene; a test that ends paused would otherwise
    // pass that state on.
    void TearDown() override { GameManager::IsPauseGame = false; }

    static BossTemplate QuickTemplate(BossKind kind) {
        BossTemplate t;
        t.kind = kind;
        t.Hp = 100;
        t.BaseDamage = 10;
        t.speedMove = 12;
        t.expSeedType = 2;
        t.expSeedCount = 5;
        t.offsetDamageY = 2;
        t.startX = -6;
        t.positionAttack1X = -4.5f;
        t.positionPrepareAttack2X = -7;
        t.positionAttack2X = -4.2f;
        // The four delays all differ, so the delay printed in the log tells which of them was used
        // for a strike.
        t.delayTimeStartAttack = 1.0f;
        t.delayTimeAttack80 = 0.75f;
        t.delayTimeAttack5080 = 0.5f;
        t.delayTimeAttack50 = 0.25f;
        platform::SynthParams thud;
        thud.length = 0.2f;
        t.deadSound.clip = platform::AudioClip::Synthesize("BossDead", thud);
        return t;
    }

    // A boss made and set up the way the level controller does it.
    template <typename T = BaseBoss>
    T& Spawn(BossTemplate t, float damageRate = 1, float hpRate = 1) {
        // T must be a type the built boss really has, which depends on the template's kind; the
        // default BaseBoss fits them all.
        BaseBoss& boss = BossBuilder::Build(scene, t, {kBossSpawnX, kTrackY, 0}, skeletons);
        level->currentBoss = &boss;
        boss.SetUpBaseData(damageRate, hpRate);
        T* typed = dynamic_cast<T*>(&boss);
        EXPECT_NE(typed, nullptr);
        return *typed;
    }

    // Writes the health directly, with no hit involved. Rounding keeps a product just under a
    // whole number from losing a point; 0.5 gives 500.
    void SetTrainPercent(float percent) { train->currentHp = static_cast<int>(std::lround(kTrainRecordHp * percent)); }

    // The strikes chosen so far, in order, read from "Delay <d> to attack <n>".
    std::vector<int> Strikes() const {
        std::vector<int> strikes;
        for (const auto& line : log->Lines()) {
            const auto at = line.text.find(" to attack ");
            if (line.text.rfind("Delay ", 0) == 0 && at != std::string::npos) {
                // Takes the last character as a digit, so "Delay 0.5 to attack 2" gives 2. Strike
                // numbers must have one digit and end the line.
                strikes.push_back(line.text.back() - '0');
            }
        }
        return strikes;
    }
    // The play lines, in order.
    std::vector<std::string> Plays() const {
        std::vector<std::string> plays;
        for (const auto& line : log->Lines()) {
            // 11 is the length of "Play sound ", which leaves just what follows the prefix.
            if (line.text.rfind("Play sound ", 0) == 0) plays.push_back(line.text.substr(11));
        }
        return plays;
    }

    double Now() const { return scene.time().GameTime(); }
    bool StepUntil(const std::function<bool()>& done, double maxSeconds = 60) {
        return platform::testing::StepUntil(scene, done, maxSeconds);
    }
    void Step(double seconds) { platform::testing::StepSeconds(scene, seconds); }

    TempPrefs prefs;
    // Declared before the scene and so destroyed after it, which keeps the capture alive while the
    // scene is torn down.
    mutable platform::ScopedLogCapture log;
    platform::Scene scene;
    platform::SkeletonLibrary skeletons;
    GameManager* game = nullptr;
    LevelManager* level = nullptr;
    TrainController* train = nullptr;
    RecordingSeeds* seeds = nullptr;
};

}  // namespace rg::testing
