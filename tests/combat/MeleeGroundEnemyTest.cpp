// The spider: where it attacks from by spawn point, the bite, the back-off and creep, the wait,
// and the train stopping before a gate.

#include "combat/MeleeGroundEnemy.h"
#include "combat/MeleeGroundEnemyBuilder.h"

#include "core/EventDispatcher.h"
#include "core/EventDispatcherExtension.h"
#include "core/GameManager.h"
#include "level/LevelManager.h"
#include "train/TrainBuilder.h"
#include "train/TrainController.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/tween/TweenManager.h"

#include "core/CoreTestSupport.h"
#include "platform/SceneTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace rg {
namespace {

using platform::Vector3;
using platform::testing::kFrame;
using platform::testing::StepFrames;
using platform::testing::StepSeconds;

// Holds a scene with the managers and a train, and spawns spiders into it. The tests read a
// spider's progress from its position, its animation, the train's hit points and the log.
class MeleeGroundEnemyTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A static flag, so a value left by an earlier test in the same process would carry over.
        GameManager::IsPauseGame = false;
        // The spider draws offsets and distances at random; a fixed seed makes each run repeat.
        platform::Random::Seed(7);
        platform::DataErrors errors;
        skeleton = MeleeGroundEnemyBuilder::LoadSkeleton("SpiderCreep1", errors);
        ASSERT_TRUE(errors.empty()) << errors.front();
        {
            // Scoped so that the assembly closes, with managers and train complete, before the
            // first frame below.
            platform::Scene::Assembly assembly(scene);
            scene.CreateObject("EventDispatcher").AddComponent<EventDispatcher>();
            GameManager& game = scene.CreateObject("GameManager").AddComponent<GameManager>();
            game.trainData.trains.push_back(TrainInfo{100});
            game.gunData.guns.push_back(GunInfo{});
            game.trainExpData.exps = {0, 0, 10, 25};
            train = &BuildTrain(scene, nullptr);
        }
        StepFrames(scene, 1);
        // Set after the first frame, so nothing in start-up can replace it. A thousand leaves room
        // for many bites of 7.
        train->currentHp = 1000;
    }

    // A spider from spawn point `spawnIndex`, `at` a place, started for the level.
    MeleeGroundEnemy& Spawn(int spawnIndex, Vector3 at, const std::function<void(MeleeGroundEnemy&)>& tune = {}) {
        EnemyNumbers numbers;
        // The tests' timings and damage checks rest on these two: 5 units a second and 7 per bite.
        numbers.speedMove = 5;
        numbers.baseDamage = 7;
        auto prefab = MeleeGroundEnemyBuilder::SpiderTemplate(EnemyName::SpiderCreep1, numbers, skeleton);
        platform::Scene::Assembly assembly(scene);
        auto& spider = static_cast<MeleeGroundEnemy&>(prefab.Instantiate(scene));
        // Runs before the spider is placed and started, so tuned ranges already hold for its first
        // attack.
        if (tune) tune(spider);
        spider.transform().SetPosition(at);
        spider.StartMove(spawnIndex, 1, 1);
        return spider;
    }

    // Pins the attack spot to the train's attack point itself.
    static void NoOffsets(MeleeGroundEnemy& spider) {
        // With equal ends, the random draw has just one possible result.
        spider.minMaxXOffsetTrail = {0, 0};
        spider.minMaxYOffsetTrail = {0, 0};
    }

    // Steps until the spider is in its wait after the creep; the x where each phase ended.
    struct Phases {
        // The train lies toward +x, so backing off lowers x and creeping raises it again.
        float bitten = 0, backedOff = 0, crept = 0;
        double creepSeconds = 0;
    };
    // Works out the phases from x alone, without looking at the spider's state, so it checks what
    // can be seen on screen.
    Phases StepToWait(MeleeGroundEnemy& spider) {
        Phases p;
        float last = spider.transform().Position().x;
        int phase = 0;  // 0 biting, 1 backing off, 2 creeping
        double creepStart = 0;
        // The limit makes a stuck spider fail the check below instead of looping forever.
        for (int i = 0; i < 2400 && phase < 3; ++i) {
            StepFrames(scene, 1);
            const float x = spider.transform().Position().x;
            // A falling x starts the back-off, a rising one the creep, and a still one the wait.
            // The change shows one frame late, so the phase before ended at `last`, and the clock
            // is set back by one frame. The small thresholds keep rounding noise from counting as
            // movement.
            if (phase == 0 && x < last - 1e-5f) { p.bitten = last; phase = 1; }
            else if (phase == 1 && x > last + 1e-5f) { p.backedOff = last; phase = 2; creepStart = scene.time().GameTime() - kFrame; }
            else if (phase == 2 && std::fabs(x - last) < 1e-6f) { p.crept = x; phase = 3; p.creepSeconds = scene.time().GameTime() - kFrame - creepStart; }
            last = x;
        }
        // EXPECT and not ASSERT, since ASSERT returns without a value and this function has to
        // return one.
        EXPECT_EQ(phase, 3) << "the spider never finished its creep";
        return p;
    }

    testing::TempPrefs prefs;
    platform::Scene scene;
    platform::ScopedLogCapture log;
    std::shared_ptr<const platform::SkeletonData> skeleton;
    TrainController* train = nullptr;
};

TEST_F(MeleeGroundEnemyTest, SpawnIndexThreeAttacksTheBodyFourTheAttackPoint) {
    MeleeGroundEnemy& side = Spawn(3, {-8, 0, 0});
    MeleeGroundEnemy& trail = Spawn(4, {-8, 0, 0});
    // Gives both spiders time to choose a target and start their run.
    StepSeconds(scene, 0.1);
    EXPECT_EQ(side.attackTrain.Get(), &train->transform());
    EXPECT_EQ(trail.attackTrain.Get(), train->attackPoint.Get());
    auto within = [](float v, platform::Vector2 range) { return v >= range.x && v <= range.y; };
    // The offset is random, so it is held against its range, ends included. Each kind of target
    // has ranges of its own.
    EXPECT_TRUE(within(side.offsetTrain.x, side.minMaxXOffsetSide));
    EXPECT_TRUE(within(side.offsetTrain.y, side.minMaxYOffsetSide));
    EXPECT_TRUE(within(trail.offsetTrain.x, trail.minMaxXOffsetTrail));
    EXPECT_TRUE(within(trail.offsetTrain.y, trail.minMaxYOffsetTrail));
    EXPECT_TRUE(scene.tweens().IsTweening(side.MoveId()));
    // The instance id makes the name unique, so stopping one spider's tween leaves the others
    // running.
    EXPECT_EQ(side.MoveId(), std::to_string(side.gameObject().GetInstanceID()) + "MoveToTarget");
}

TEST_F(MeleeGroundEnemyTest, RunsInAndBitesOncePerAttackEventWithItsLevelDamage) {
    MeleeGroundEnemy& spider = Spawn(4, {-3, 0, 0}, NoOffsets);
    const int before = train->currentHp;
    StepSeconds(scene, 0.05 + 3.0 / 5 + 0.1);  // enter, run 3 units at 5, into the bite
    EXPECT_EQ(spider.skeleton->AnimationName(), "attack");
    // Time for one Attack event. The exact drop of 7 rules out a missed bite as well as a second
    // one.
    StepSeconds(scene, 0.6);
    EXPECT_EQ(train->currentHp, before - 7);
}

TEST_F(MeleeGroundEnemyTest, CreepStaysWithinItsBounds) {
    struct Case {
        float maxPercentForwardX;
        const char* what;
    };
    // At 0.3, a back-off of 1 to 2 units allows only 0.3 to 0.6, which is less than the minimum
    // step of 1.
    for (const Case c : {Case{1.0f, "defaults"}, Case{0.3f, "max fraction below the minimum step"}}) {
        // Back-off and creep are random, so several draws are tried.
        for (int run = 0; run < 4; ++run) {
            // Starts on its attack point, so there is no run-in before the bite.
            MeleeGroundEnemy& spider = Spawn(4, train->attackPoint->Position(), [&](MeleeGroundEnemy& s) {
                NoOffsets(s);
                s.maxPercentForwardX = c.maxPercentForwardX;
            });
            const Phases p = StepToWait(spider);
            const float back = p.bitten - p.backedOff;
            const float step = p.crept - p.backedOff;
            EXPECT_NEAR(back, spider.backwardX, 1e-3f) << c.what;
            EXPECT_GE(back, 1 - 1e-3f) << c.what;
            EXPECT_LE(back, 2 + 1e-3f) << c.what;
            // min and max put the bounds in order for both cases. With a back-off of 2, a fraction
            // of 1 gives 1 to 2, and a fraction of 0.3 gives 0.6 to 1.
            const float lo = std::min(1.0f, c.maxPercentForwardX * back);
            const float hi = std::max(1.0f, c.maxPercentForwardX * back);
            EXPECT_GE(step, lo - 1e-3f) << c.what;
            EXPECT_LE(step, hi + 1e-3f) << c.what;
            // 5 x 0.2 is one unit a second, so a creep of 1.5 units takes 1.5 seconds.
            EXPECT_NEAR(p.creepSeconds, step / (5 * 0.2f), 0.05) << c.what;  // a fifth of its speed
            // Then it waits its delay before running in.
            EXPECT_FALSE(log->Contains("Delay success"));
            // The wait is about two seconds: nothing at 1.9, done by 2.05.
            StepSeconds(scene, 1.9);
            EXPECT_FALSE(log->Contains("Delay success"));
            StepSeconds(scene, 0.15);
            EXPECT_EQ(log->Count("Delay success -> Move to attack"), 1);
            // Emptied, and the spider switched off, so the next run counts only its own line.
            log->Clear();
            spider.gameObject().SetActive(false);
            EXPECT_FALSE(scene.tweens().IsTweening(spider.MoveId()));
        }
    }
}

TEST_F(MeleeGroundEnemyTest, TrainStopMoveDuringTheWaitRunsInAndBitesInPlace) {
    MeleeGroundEnemy& spider = Spawn(4, train->attackPoint->Position(), NoOffsets);
    // The spider now stands short of its target with the delay still running, which the event has
    // to cut off.
    StepToWait(spider);
    const Vector3 target = train->attackPoint->Position();
    // Set before the event is posted, so a handler that reads the flag finds it already true.
    LevelManager::Instance().isTrainMovedToBeforeGate = true;
    EventDispatcherExtension::PostEvent(EventID::TrainStopMove);
    // Checked without stepping a frame: the event is handled inside PostEvent.
    EXPECT_TRUE(spider.isTrainStopped);
    StepSeconds(scene, 0.5);  // at most 1.5 units at 5 per second
    EXPECT_NEAR(spider.transform().Position().x, target.x, 1e-3f);
    EXPECT_EQ(spider.skeleton->AnimationName(), "attackLoop");
    const int before = train->currentHp;
    StepSeconds(scene, 2.4);  // three loops of 0.8 s
    EXPECT_EQ(train->currentHp, before - 3 * 7);
    // By now 2.9 seconds have gone by, more than the wait, so the old delay was dropped and did
    // not run out.
    EXPECT_FALSE(log->Contains("Delay success"));
    // Still on the spot after three bites: with the train stopped there is no back-off between
    // them.
    EXPECT_NEAR(spider.transform().Position().x, target.x, 1e-3f);
}

}  // namespace
}  // namespace rg
