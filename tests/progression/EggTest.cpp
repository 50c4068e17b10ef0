#include "progression/Egg.h"

#include "core/Common.h"
#include "core/TweenID.h"
#include "progression/EggBuilder.h"
#include "train/TrainController.h"

#include "platform/Random.h"
#include "platform/tween/TweenManager.h"

#include "ExpTestScene.h"
#include "level/LevelTestSupport.h"
#include "ui/ScreenTestSupport.h"

#include <gtest/gtest.h>

namespace rg {
namespace {

using platform::Vector3;
using testing::LevelScene;
using testing::MakeCheckpoint;
using testing::MakeTable;
using testing::MakeTurn;

constexpr float kSpeedMove = 0.6f;
constexpr float kDelayMoveToUi = 0.8f;
const Vector3 kAttackPoint{0.3f, 1.3f, 0};

Level OneCheckpointRide() {
    Level level;
    level.checkpointStations.push_back(MakeCheckpoint({{MakeTurn({Enemy(0, 2, 1, 1)})}}, 60));
    level.checkpointStations.push_back(MakeCheckpoint({{MakeTurn({Enemy(0, 2, 1, 1)})}}, 60));
    return level;
}

// The level scene with the shipped egg template and a train whose attack point the egg flies to.
class EggScene : public LevelScene {
public:
    EggScene() : LevelScene(MakeTable(OneCheckpointRide(), 2)) {
        platform::Random::Seed(3);
        testing::MakeSoundManager(scene);
        game().eggTemplate = EggBuilder::Template({.speedMove = kSpeedMove, .delayMoveToUi = kDelayMoveToUi});
        TrainController& train = TrainController::Instance();
        auto& point = scene.CreateObject("AttackPoint", &train.transform());
        point.transform().SetPosition(kAttackPoint);
        train.attackPoint = &point.transform();
    }

    GameManager& game() { return GameManager::Instance(); }
    Egg& egg() { return *game().egg.Get(); }
    bool Shown() { return egg().gameObject().activeSelf(); }
    bool Flaring() {
        platform::ParticleEffect* flare = egg().flareFx.Get();
        return flare && flare->gameObject().activeSelf() && flare->isPlaying();
    }
    Vector3 At() { return egg().transform().Position(); }
    // What the gate's opening and the ride going on do to everything lying on the ground.
    void RideGoesOn() { scene.tweens().Play(TweenID::ExpMoveBackX); }
};

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 0.02f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

TEST(Egg, DroppedAtTheStopBeforeTheGateItHopsAndStaysWhereItLandsWhenTheRideGoesOn) {
    EggScene s;
    s.lm().isTrainMovedToBeforeGate = true;
    s.game().SpawnEgg({2, 1, 0});
    s.Step(Egg::kHopSeconds + 0.1);
    const Vector3 landed = s.At();
    EXPECT_FLOAT_EQ(landed.x, 1.0f);
    EXPECT_GE(landed.y, Egg::kGroundMinY);
    EXPECT_LE(landed.y, Egg::kGroundMaxY);

    s.lm().isTrainMovedToBeforeGate = false;
    s.RideGoesOn();
    s.Step(2);
    EXPECT_EQ(s.At(), landed);
    EXPECT_TRUE(s.Shown());
}

TEST(Egg, DroppedWhileTheRideIsPausedItDriftsOnlyOnceTheRideGoesOn) {
    EggScene s;
    s.game().PauseAll();
    s.game().SpawnEgg({2, 1, 0});
    s.Step(1);
    EXPECT_FLOAT_EQ(s.At().x, 1.0f);

    s.game().ContinueAll();
    s.Step(1);
    EXPECT_NEAR(s.At().x, 1.0f - Common::BaseSpeedMove, 0.1f);
}

TEST(Egg, ADriftedEggIsShownAgainFlaresAtTheOriginThenFliesIntoTheTrain) {
    EggScene s;
    s.game().SpawnEgg({3, 1, 0});
    ASSERT_TRUE(s.StepUntil([&] { return !s.Shown(); }, 5));
    EXPECT_NEAR(s.At().x, Egg::kDriftEndX, 0.01f);

    int arrived = 0;
    s.egg().MoveToFrameUi([&] { arrived += 1; });
    EXPECT_TRUE(s.Shown());
    EXPECT_TRUE(s.scene.tweens().IsTweening(TweenID::IncreaseEgg));
    s.Step(Egg::kShowDelay);
    EXPECT_NEAR(s.At().x, Egg::kDriftEndX, 0.01f);

    // At the origin, grown to full size, flaring.
    s.Step(Egg::kToOriginSeconds + 0.02);
    ExpectNear(s.At(), {0, 0, 0});
    EXPECT_NEAR(s.egg().transform().LocalScale().x, 1.0f, 0.01f);
    EXPECT_TRUE(s.Flaring());
    EXPECT_EQ(s.Count("Play sound CollectEggSuccess"), 1);
    s.Step(kDelayMoveToUi - 0.1);
    EXPECT_TRUE(s.Flaring());
    ExpectNear(s.At(), {0, 0, 0});
    EXPECT_EQ(arrived, 0);

    // The flare goes out and the egg shrinks into the train's attack point.
    s.Step(0.15);
    EXPECT_FALSE(s.Flaring());
    ASSERT_TRUE(s.StepUntil([&] { return arrived > 0; }, kSpeedMove + 0.1));
    ExpectNear(s.At(), kAttackPoint);
    EXPECT_NEAR(s.egg().transform().LocalScale().x, 0.5f, 0.01f);
    EXPECT_FALSE(s.Shown());
    EXPECT_FALSE(s.scene.tweens().IsTweening(TweenID::IncreaseEgg));
    EXPECT_EQ(s.Count("Play sound ExpSeedMoveToTrain"), 1);

    // The ride going on after the gate does not drag the collected egg about.
    s.RideGoesOn();
    s.Step(1);
    ExpectNear(s.At(), kAttackPoint);
    EXPECT_EQ(arrived, 1);
}

TEST(Egg, TheSeedPullStartsATenthOfASecondAfterTheEggReachesTheTrainOrAfterTheWaveWithoutOne) {
    for (const bool withEgg : {false, true}) {
        SCOPED_TRACE(withEgg ? "with an egg" : "without an egg");
        EggScene s;
        s.lm().isTrainMovedToBeforeGate = true;
        if (withEgg) {
            s.game().SpawnEgg({2, 1, 0});
            s.Step(1);
        }
        const double waveEnd = s.Now();
        s.lm().PullAllExpSeedEndWave();
        EXPECT_FALSE(s.game().isHasEgg);

        double eggArrived = waveEnd;
        if (withEgg) {
            ASSERT_TRUE(s.StepUntil([&] { return !s.Shown(); }, 5));
            eggArrived = s.Now();
            EXPECT_NEAR(eggArrived - waveEnd, Egg::kShowDelay + Egg::kToOriginSeconds + kDelayMoveToUi + kSpeedMove,
                        0.05);
            EXPECT_EQ(s.seeds->pulls, 0);
        }
        ASSERT_TRUE(s.StepUntil([&] { return s.seeds->pulls > 0; }, 1));
        EXPECT_NEAR(s.Now() - eggArrived, LevelManager::kPullSeedsDelay, 0.02);
        s.Step(1);
        EXPECT_EQ(s.seeds->pulls, 1);
    }
}

TEST(Egg, TwoBossesInALevelGiveOneEggAndTheSecondDropNeverStrandsACollection) {
    EggScene s;
    // The first boss's egg is collected at its wave's end.
    s.game().SpawnEgg({2, 1, 0});
    s.Step(1);
    s.lm().isTrainMovedToBeforeGate = true;
    s.lm().PullAllExpSeedEndWave();
    ASSERT_TRUE(s.StepUntil([&] { return s.seeds->pulls == 1; }, 5));

    // The second boss dies while the egg flies: the flight ends at once, so its pull still starts.
    s.lm().isTrainMovedToBeforeGate = false;
    s.game().SpawnEgg({1, 0, 0});
    s.lm().PullAllExpSeedEndWave();
    s.Step(Egg::kShowDelay + 0.2);
    s.game().SpawnEgg({4, 2, 0});
    EXPECT_TRUE(s.Shown());
    EXPECT_TRUE(s.game().isHasEgg);
    EXPECT_FALSE(s.scene.tweens().IsTweening(TweenID::IncreaseEgg));
    ASSERT_TRUE(s.StepUntil([&] { return s.seeds->pulls == 2; }, 1));

    EXPECT_EQ(s.game().eggLostCount, 1);
    EXPECT_EQ(s.scene.FindObjectsOfType<Egg>(true).size(), 1u);
}

// The pause screen's exit kills every tween before it leaves the level; a replay sets the level
// up again without that. Either way the egg's flight must not finish later and pull seeds on the
// next screen, nor hang about half-way for the next level's drop to finish.
TEST(Egg, LeavingTheLevelWhileTheEggFliesDropsItsCollection) {
    for (const bool tweensKilledFirst : {true, false}) {
        SCOPED_TRACE(tweensKilledFirst ? "every tween killed first" : "tweens left running");
        EggScene s;
        s.lm().isTrainMovedToBeforeGate = true;
        s.game().SpawnEgg({2, 1, 0});
        s.Step(1);
        s.lm().PullAllExpSeedEndWave();
        s.Step(Egg::kShowDelay + 0.3);
        ASSERT_TRUE(s.egg().IsCollecting());

        if (tweensKilledFirst) s.scene.tweens().KillAll();
        s.lm().ChangeToHome();
        EXPECT_FALSE(s.Shown());
        EXPECT_FALSE(s.egg().IsCollecting());
        s.Step(5);
        EXPECT_EQ(s.seeds->pulls, 0);

        // The next level's egg pulls its own seeds, once.
        s.game().SpawnEgg({2, 1, 0});
        s.Step(1);
        s.lm().PullAllExpSeedEndWave();
        ASSERT_TRUE(s.StepUntil([&] { return s.seeds->pulls > 0; }, 5));
        s.Step(1);
        EXPECT_EQ(s.seeds->pulls, 1);
    }
}

TEST(Egg, LeavingTheLevelWhileSeedsFlyLetsNoneArrive) {
    testing::ExpTestScene s({0, 0, 2, 200});  // the pull would earn a level-up
    s.pool->ShowWithCountInCircle(static_cast<int>(ExpSeedType::Blue), {1, 0, 0}, 0.6f, 4);
    s.Step(1);
    s.pool->RespawnAllAndMoveToTrain();
    s.Step(0.3);
    s.level->ChangeToHome();
    s.Step(3);
    EXPECT_EQ(s.Arrivals(), 0);
    EXPECT_FLOAT_EQ(s.game->TotalExp(), 0);
    EXPECT_FALSE(s.LevelMovedOn());
}

}  // namespace
}  // namespace rg
