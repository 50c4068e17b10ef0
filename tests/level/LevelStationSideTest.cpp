/*
 * Checks when the train stops at a station, where the building then stands and what follows the
 * stop. The ride timer sets isEnoughTimeToStopTrain, StopBeforeGate sets isExecuteStopBeforeGate
 * and brings the building in, and isTrainMovedToBeforeGate marks the arrival. A boss still to be
 * beaten holds the stop back, and a paused ride keeps it in isStopBeforeGatePending until the ride
 * goes on. The tests step a LevelScene to one of these flags, and some set a flag or call the
 * manager directly to reach a state sooner.
 */
#include "level/LevelTestSupport.h"

#include "level/StationBuildingRenderer.h"

#include "platform/tween/TweenManager.h"

#include <gtest/gtest.h>

namespace rg {
namespace {

using testing::LevelScene;
using testing::MakeCheckpoint;
using testing::MakeTable;
using testing::MakeTurn;

// Checkpoints of one wave of one turn of two spiders, the first `bossCheckpoints` with a boss.
Level Ride(int checkpoints, int rideSeconds, bool boss = false) {
    // The flag holds for every checkpoint: true gives each turn boss index 1, false gives 0 for no
    // boss.
    Level level;
    for (int i = 0; i < checkpoints; ++i) {
        level.checkpointStations.push_back(
            MakeCheckpoint({{MakeTurn({Enemy(0, 2, 1, 1)}, boss ? 1 : 0)}}, rideSeconds));
    }
    return level;
}

bool Stopped(LevelScene& s) { return s.lm().isTrainMovedToBeforeGate; }

TEST(LevelStationSide, ACheckpointWithAPendingBossRidesOnPastItsTimerUntilTheBossHasGone) {
    LevelScene s(MakeTable(Ride(2, 3, true), 3));
    s.StartLevel();
    ASSERT_TRUE(s.StepUntil([&] { return s.lm().isEnoughTimeToStopTrain; }));
    EXPECT_TRUE(s.lm().isHasBossInCheckpoint);
    // Four more seconds after the timer has run out show that the boss, not the clock, holds the
    // stop back.
    s.Step(4);
    EXPECT_FALSE(s.lm().isExecuteStopBeforeGate);
    EXPECT_FALSE(s.station->gameObject().activeSelf());
    EXPECT_FALSE(Stopped(s));

    ASSERT_TRUE(s.StepUntil([&] { return static_cast<bool>(s.lm().currentBoss); }));
    // The death is reported directly, and the station must be active before another frame is
    // stepped.
    s.lm().BossDeath();
    EXPECT_TRUE(s.Logged("Stop ga khi Boss chết"));
    EXPECT_TRUE(s.station->gameObject().activeSelf());
    const double slideStart = s.Now();
    ASSERT_TRUE(s.StepUntil([&] { return Stopped(s); }));
    EXPECT_NEAR(s.Now() - slideStart, s.lm().startToBeforeBarrierTime, 0.05);
    EXPECT_EQ(s.trainStopMove, 1);
    // The building rests at the point plus its own offset, which depends on the kind of stop.
    EXPECT_FLOAT_EQ(s.station->transform().Position().x,
                    s.points->beforeBarierPoint->Position().x + s.station->offset);
}

TEST(LevelStationSide, TheLastWavesSeedsWaitForTheStationBeforeTheyAreFlown) {
    LevelScene s(MakeTable(Ride(2, 8), 3));
    s.StartLevel();
    ASSERT_TRUE(s.WaitTurnSpawned());
    // Both spiders die well inside the 8 second ride, so the wave ends before the station is due.
    s.Kill(2);
    EXPECT_TRUE(s.Logged("DelayToPullAllExpSeedEndWave last wave but not lat checkpoint"));
    ASSERT_FALSE(s.lm().isEnoughTimeToStopTrain);
    s.Step(1);
    EXPECT_EQ(s.seeds->pulls, 0);

    ASSERT_TRUE(s.StepUntil([&] { return s.lm().isEnoughTimeToStopTrain; }));
    EXPECT_TRUE(s.Logged("Stop ga khi đủ thời gian"));
    EXPECT_EQ(s.seeds->pulls, 0);
    ASSERT_TRUE(s.StepUntil([&] { return Stopped(s); }));
    const double arrived = s.Now();
    ASSERT_TRUE(s.StepUntil([&] { return s.seeds->pulls > 0; }));
    // The delay counts from the arrival, not from the last kill or the end of the timer.
    EXPECT_NEAR(s.Now() - arrived, LevelManager::kPullSeedsDelay, 0.03);
    EXPECT_EQ(s.seeds->pulls, 1);
}

TEST(LevelStationSide, EveryStopButTheLevelsLastIsACheckpoint) {
    LevelScene s(MakeTable(Ride(3, 60), 3));
    s.StartLevel();
    auto* render = s.station->stationRender.Get();
    ASSERT_NE(render, nullptr);
    struct Case {
        int checkpoint;
        bool isStation;
    };
    // With three checkpoints only index 2, the last, gets the station's sprite and gate offset.
    for (const Case c : {Case{0, false}, Case{1, false}, Case{2, true}}) {
        s.lm().checkpointIndex = c.checkpoint;
        // StopBeforeGate does nothing while this flag is set, so it is cleared for each case.
        s.lm().isExecuteStopBeforeGate = false;
        s.lm().StopBeforeGate();
        EXPECT_EQ(s.station->offset, c.isStation ? s.station->stationGateX : s.station->checkpointGateX)
            << "checkpoint " << c.checkpoint;
        EXPECT_EQ(render->sprite, c.isStation ? s.station->stationSpr : s.station->checkpointSpr)
            << "checkpoint " << c.checkpoint;
        // No frame has passed since the call, so this is where the slide begins.
        EXPECT_FLOAT_EQ(s.station->transform().Position().x,
                        s.points->startPoint->Position().x + s.station->offset);
        // A few frames let the slide get under way, so the next case also shows that a new stop
        // puts the building back at its start.
        s.Step(0.1);
    }
}

// A ride shorter than the station's slide away: the stop brings the building back while it is
// still leaving, and the leaving must not put it away once it stands before the gate.
TEST(LevelStationSide, ARideShorterThanTheStationsLeavingStillStopsAtTheGate) {
    LevelScene s(MakeTable(Ride(2, 1), 3));
    s.StartLevel();
    ASSERT_TRUE(s.StepUntil([&] { return s.lm().isEnoughTimeToStopTrain; }));
    ASSERT_TRUE(s.StepUntil([&] { return Stopped(s); }));
    // Long enough for the interrupted leaving to have run out, had it still been active.
    s.Step(3);
    EXPECT_TRUE(s.station->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(s.station->transform().Position().x,
                    s.points->beforeBarierPoint->Position().x + s.station->offset);
}

TEST(LevelStationSide, TheStopBeforeTheGateRunsOncePerCheckpoint) {
    LevelScene s(MakeTable(Ride(2, 60), 3));
    s.StartLevel();
    s.lm().StopBeforeGate();
    ASSERT_TRUE(s.StepUntil([&] { return Stopped(s); }));
    // The second call comes after the arrival, and the train's stop must still be counted once.
    s.lm().StopBeforeGate();
    s.Step(3);
    EXPECT_EQ(s.trainStopMove, 1);
}

TEST(LevelStationSide, TheGiftScreenComesAThirdOfASecondAfterTheLeftGateHasClosed) {
    LevelScene s(MakeTable(Ride(2, 60), 3));
    s.StartLevel();
    ASSERT_TRUE(s.WaitDeparted());
    // The departure may still be moving the building, which would fight with the position set
    // below.
    s.scene.tweens().KillTarget(&s.station->transform());
    // Without its left gate the station closes it at once, so the wait is all that is left.
    s.station->leftGate = nullptr;
    s.station->gameObject().SetActive(true);
    s.station->transform().SetPosition({3.0f, 0, 0});
    s.lm().OpenLeftGateThenMoveToCenterStation();
    EXPECT_FALSE(Stopped(s));
    const double started = s.Now();
    // The slide ends exactly on the centre, so comparing with 0 is enough.
    ASSERT_TRUE(s.StepUntil([&] { return s.station->transform().Position().x == 0.0f; }));
    // The gate's delay and the slide follow each other, so their times add up.
    EXPECT_NEAR(s.Now() - started, LevelManager::kOpenLeftGateDelay + s.lm().startToBeforeBarrierTime, 0.05);
    const double closed = s.Now();
    ASSERT_TRUE(s.StepUntil([&] { return s.Logged("Next checkpoint"); }));
    EXPECT_NEAR(s.Now() - closed, 0.34, 0.02);
    // The check above allows 0.02 either way; this one allows no early screen, with 1e-9 for
    // rounding alone.
    EXPECT_GE(s.Now() - closed, 0.34 - 1e-9);
}

TEST(LevelStationSide, AStopSkippedByTheRidePauseRunsWhenThePauseEnds) {
    // The ride timer runs out during the pause: the turn's start resumes it while paused.
    LevelScene s(MakeTable(Ride(2, 1), 3));
    // The turn starts at half a second, so the pause at 0.1 falls before it.
    s.lm().delayToStartCheckpoint = 0.5f;
    s.StartLevel();
    s.Step(0.1);
    GameManager::Instance().PauseAll();
    ASSERT_TRUE(s.StepUntil([&] { return s.lm().isEnoughTimeToStopTrain; }));
    s.Step(2);
    // The timer is over, yet the stop is only noted as pending while the ride is paused.
    EXPECT_FALSE(s.lm().isExecuteStopBeforeGate);
    EXPECT_TRUE(s.lm().isStopBeforeGatePending);

    GameManager::Instance().ContinueAll();
    // One short step after the pause is enough for the pending stop to run.
    s.Step(0.02);
    EXPECT_TRUE(s.lm().isExecuteStopBeforeGate);
    EXPECT_TRUE(s.station->gameObject().activeSelf());
    ASSERT_TRUE(s.StepUntil([&] { return Stopped(s); }));
    EXPECT_EQ(s.trainStopMove, 1);
}

TEST(LevelStationSide, ABossDyingDuringTheRidePauseStopsTheTrainWhenThePauseEnds) {
    LevelScene s(MakeTable(Ride(2, 60, true), 3));
    s.StartLevel();
    ASSERT_TRUE(s.WaitDeparted());
    // Set by hand, as the 60 second ride is far from over and a boss's death stops the train only
    // once the time is up.
    s.lm().isEnoughTimeToStopTrain = true;
    GameManager::Instance().PauseAll();
    s.lm().BossDeath();
    s.Step(1);
    EXPECT_FALSE(s.lm().isExecuteStopBeforeGate);
    GameManager::Instance().ContinueAll();
    s.Step(0.02);
    EXPECT_TRUE(s.lm().isExecuteStopBeforeGate);
}

TEST(LevelStationSide, ANewLevelOrLeavingTheLevelDropsAPendingStop) {
    for (const bool leave : {false, true}) {
        LevelScene s(MakeTable(Ride(2, 60), 3));
        s.StartLevel();
        ASSERT_TRUE(s.WaitDeparted());
        s.lm().isEnoughTimeToStopTrain = true;
        GameManager::Instance().PauseAll();
        s.lm().BossDeath();
        // Without a pending stop the checks below would pass and prove nothing.
        ASSERT_TRUE(s.lm().isStopBeforeGatePending);
        if (leave) {
            s.lm().ChangeToHome();
        } else {
            s.lm().SetupNewLevel();
        }
        EXPECT_FALSE(s.lm().isStopBeforeGatePending);
        // Ending the pause is what would run a pending stop, so a leftover one would show within
        // the half second.
        GameManager::Instance().ContinueAll();
        s.Step(0.5);
        EXPECT_FALSE(s.lm().isExecuteStopBeforeGate) << (leave ? "ChangeToHome" : "SetupNewLevel");
    }
}

}  // namespace
}  // namespace rg
