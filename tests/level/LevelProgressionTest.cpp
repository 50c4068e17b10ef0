/*
 * Plays levels in simulated time and checks how turns, waves and checkpoints follow each other, up
 * to the win and the saved level. A turn ends when its enemies are dead and its boss, if it has
 * one, is gone; the tests report those deaths themselves and then watch the indices, the log and
 * the counts of StartShoot and StopShoot. A test that kills a whole turn first waits until its
 * enemies or its boss are out. The saved level may run past the table, while the level played
 * stays within it.
 */
#include "level/LevelTestSupport.h"

#include "platform/assets/Resources.h"

#include <gtest/gtest.h>

namespace rg {
namespace {

using testing::LevelScene;
using testing::MakeCheckpoint;
using testing::MakeTable;
using testing::MakeTurn;

// One checkpoint of one wave: a turn of five spiders, then a turn of one.
Level TwoTurns() {
    Level level;
    // The braces nest as waves, turns and groups: one wave with two turns, where Enemy(0, 5, 1, 1)
    // stands for five of type 0. The last argument is the ride time in seconds.
    level.checkpointStations.push_back(
        MakeCheckpoint({{MakeTurn({Enemy(0, 5, 1, 1)}), MakeTurn({Enemy(0, 1, 1, 1)})}}, 60));
    return level;
}

// One checkpoint of one wave: two spiders and boss 1, then a turn of one.
Level BossTurn() {
    Level level;
    // The second argument of MakeTurn puts boss 1 into the first turn only; the plain turn after
    // it gives the level somewhere to move on to.
    level.checkpointStations.push_back(
        MakeCheckpoint({{MakeTurn({Enemy(0, 2, 1, 1)}, 1), MakeTurn({Enemy(0, 1, 1, 1)})}}, 60));
    return level;
}

TEST(LevelProgression, ATurnOfFiveEndsOnTheFifthDeathAndTheNextTurnComesAtOnce) {
    LevelScene s(MakeTable(TwoTurns(), 3));
    s.StartLevel();
    ASSERT_TRUE(s.WaitTurnSpawned());
    EXPECT_EQ(s.lm().enemySpawnedCount, 5);
    EXPECT_EQ(s.startShoot, 1);

    // One spider is left alive, and half a second more must not end the turn: it waits for the
    // last death, not for a timer.
    s.Kill(4);
    s.Step(0.5);
    EXPECT_EQ(s.stopShoot, 0);
    EXPECT_EQ(s.lm().turnIndex, 0);

    s.KillOne();
    EXPECT_EQ(s.stopShoot, 1);
    EXPECT_EQ(s.lm().turnIndex, 1);
    EXPECT_TRUE(s.Logged("Next Turn"));
    // Delay 0: the next turn's enemies start within a couple of frames.
    s.Step(0.05);
    // Log names count from one, so 1-1-2 is checkpoint 0, wave 0, turn 1.
    EXPECT_TRUE(s.Logged("Spawn Enemy at 1-1-2"));
    EXPECT_EQ(s.startShoot, 2);
}

TEST(LevelProgression, ABossTurnEndsOnlyWhenTheBossHasGone) {
    LevelScene s(MakeTable(BossTurn(), 3));
    s.StartLevel();
    ASSERT_TRUE(s.StepUntil([&] { return static_cast<bool>(s.lm().currentBoss); }));
    // Both spiders are dead, yet two seconds later the turn is still held open by the boss alone.
    s.Kill(2);
    s.Step(2);
    EXPECT_EQ(s.stopShoot, 0);
    EXPECT_EQ(s.lm().turnIndex, 0);

    s.lm().BossDeath();
    // The boss's death posts one StopShoot, the released turn end another at its next check.
    EXPECT_EQ(s.stopShoot, 1);
    s.Step(0.05);
    EXPECT_EQ(s.stopShoot, 2);
    EXPECT_EQ(s.lm().turnIndex, 1);
    // Two StopShoots were posted, but the turn may advance only once; a second advance would skip
    // a turn.
    EXPECT_EQ(s.Count("Next Turn"), 1);
}

TEST(LevelProgression, ABossDyingWhileItsEnemiesLivePostsNoStopShoot) {
    LevelScene s(MakeTable(BossTurn(), 3));
    s.StartLevel();
    ASSERT_TRUE(s.StepUntil([&] { return static_cast<bool>(s.lm().currentBoss); }));
    // The reverse order of the test above: now the spiders hold the turn, and their last death
    // posts the only StopShoot.
    s.lm().BossDeath();
    s.Step(0.5);
    EXPECT_EQ(s.stopShoot, 0);
    EXPECT_EQ(s.lm().turnIndex, 0);

    s.Kill(2);
    EXPECT_EQ(s.stopShoot, 1);
    EXPECT_EQ(s.lm().turnIndex, 1);
}

TEST(LevelProgression, WinningTheLastLevelSavesTheNextAndReplaysTheLast) {
    // The last argument is the saved level, here the tenth of a table of ten.
    LevelScene s(MakeTable(TwoTurns(), 10), 10);
    ASSERT_EQ(s.lm().CurrentLevel(), 10);
    s.lm().Win();
    EXPECT_TRUE(s.Logged("=>> WIN"));
    // The save moves on to 11 although the table ends at 10, and CurrentLevel() holds the level
    // played at 10.
    EXPECT_EQ(s.prefs.store().GetInt(SaveKeyName::CurrentLevel), 11);
    EXPECT_EQ(s.lm().CurrentLevel(), 10);

    s.StartLevel();
    EXPECT_EQ(s.lm().currentData.name, "Level 10");
}

TEST(LevelProgression, AWinBelowTheLastLevelMovesOnByOne) {
    LevelScene s(MakeTable(TwoTurns(), 10), 3);
    s.lm().Win();
    EXPECT_EQ(s.prefs.store().GetInt(SaveKeyName::CurrentLevel), 4);
    EXPECT_EQ(s.lm().CurrentLevel(), 4);
}

TEST(LevelProgression, ASavedLevelPastTheTableStaysSavedAndTheTablesLastIsPlayed) {
    LevelScene s(MakeTable(TwoTurns(), 10), 11);
    EXPECT_EQ(s.lm().CurrentLevel(), 10);
    EXPECT_EQ(s.prefs.store().GetInt(SaveKeyName::CurrentLevel), 11);
    // Starting the level must not write the capped 10 back over the saved 11.
    s.StartLevel();
    EXPECT_EQ(s.lm().currentData.name, "Level 10");
    EXPECT_EQ(s.prefs.store().GetInt(SaveKeyName::CurrentLevel), 11);
}

// Leaving for home and the set-up of a replay both end the turn under way; the replay comes
// straight from the lose screen, so its count of enemies out must not outlive the lost turn.
TEST(LevelProgression, LeavingOrSettingUpANewLevelMidTurnStopsTheSpawningAndDestroysTheBoss) {
    for (const bool leave : {true, false}) {
        SCOPED_TRACE(leave ? "ChangeToHome" : "SetupNewLevel");
        Level level;
        // Forty enemies keep the spawning under way once three are out. With a short turn the
        // count would stand still by itself and the check below would prove nothing.
        level.checkpointStations.push_back(MakeCheckpoint({{MakeTurn({Enemy(0, 40, 1, 1)})}}, 60));
        LevelScene s(MakeTable(level, 3));
        s.StartLevel();
        ASSERT_TRUE(s.StepUntil([] { return testing::RecordingEnemy::spawns.size() >= 3; }));
        // The turn has no boss of its own, so one is added by hand to be cleaned up.
        s.lm().SpawnBoss(1);
        BaseBoss* boss = s.lm().currentBoss.Get();
        ASSERT_NE(boss, nullptr);
        // The Ref turns false once the boss is destroyed, when the raw pointer could no longer be
        // used.
        platform::Ref<BaseBoss> watched(boss);

        if (leave) {
            s.lm().ChangeToHome();
        } else {
            s.lm().SetupNewLevel();
        }
        const std::size_t spawned = testing::RecordingEnemy::spawns.size();
        s.Step(3);
        EXPECT_EQ(testing::RecordingEnemy::spawns.size(), spawned);
        EXPECT_FALSE(watched);
        EXPECT_EQ(s.lm().enemySpawnedCount, 0);
    }
}

TEST(LevelProgression, TheAutomaticAimKeepsItsTargetUntilItIsGone) {
    LevelScene s(MakeTable(TwoTurns(), 3));
    s.StartLevel();
    ASSERT_TRUE(s.WaitTurnSpawned());
    // The call is a toggle: this one switches the automatic aim on, and the same call at the end
    // switches it off.
    s.lm().SetAutoShootEnemy();
    EXPECT_TRUE(s.lm().isAutoControlGun);
    s.Step(0.05);
    BaseEnemy* first = s.lm().curEnemy.Get();
    ASSERT_NE(first, nullptr);
    s.Step(0.05);
    EXPECT_EQ(s.lm().curEnemy.Get(), first);

    // Switching the target off makes it count as gone without reporting a death, and four other
    // spiders remain to be picked.
    first->gameObject().SetActive(false);
    s.Step(0.05);
    ASSERT_NE(s.lm().curEnemy.Get(), nullptr);
    EXPECT_NE(s.lm().curEnemy.Get(), first);

    s.lm().SetAutoShootEnemy();
    EXPECT_FALSE(s.lm().isAutoControlGun);
}

}  // namespace
}  // namespace rg

namespace rg {
namespace {

using testing::LevelScene;
using testing::MakeCheckpoint;
using testing::MakeTable;
using testing::MakeTurn;

// Plays every turn to its end as the enemies and the seeds would, up to the win.
TEST(LevelProgression, ALevelOfTwoCheckpointsOfTwoWavesRunsThroughItsGatesToTheWin) {
    Level level;
    for (int i = 0; i < 2; ++i) {
        level.checkpointStations.push_back(
            MakeCheckpoint({{MakeTurn({Enemy(0, 2, 1, 1)})}, {MakeTurn({Enemy(1, 1, 1, 1)})}}, 6));
    }
    LevelScene s(MakeTable(level, 3), 2);
    LevelManager& lm = s.lm();
    // No level-up: the last seed's arrival goes straight on.
    s.seeds->onPull = [&lm] { lm.DelayNextWaveOrCheckpoint(); };
    s.StartLevel();

    // Entry t of both arrays belongs to the same turn, in the order of play: two of type 0, then
    // one of type 1, for each checkpoint.
    const char* turns[] = {"Spawn Enemy at 1-1-1", "Spawn Enemy at 1-2-1", "Spawn Enemy at 2-1-1",
                           "Spawn Enemy at 2-2-1"};
    const int counts[] = {2, 1, 2, 1};
    for (int t = 0; t < 4; ++t) {
        // Both conditions are needed. The bag of enemies is also empty before a turn starts, and
        // the log line alone may come before the last enemy is out, which would make the kills too
        // early.
        ASSERT_TRUE(s.StepUntil([&] { return s.Logged(turns[t]) && lm.enemies.empty(); })) << turns[t];
        s.Kill(counts[t]);
    }
    ASSERT_TRUE(s.StepUntil([&] { return s.Logged("=>> WIN"); }));
    // Each checkpoint has one change of wave and one gate, which gives 2 and 2, but only the first
    // has a checkpoint after it. Seeds are pulled at the end of all four waves.
    EXPECT_EQ(s.Count("delay next wave"), 2);
    EXPECT_EQ(s.Count("Open left gate then move to cento"), 2);
    EXPECT_EQ(s.Count("Next checkpoint"), 1);
    EXPECT_EQ(s.Count("=>> WIN"), 1);
    EXPECT_EQ(s.seeds->pulls, 4);
    EXPECT_EQ(s.trainStopMove, 2);
    EXPECT_EQ(lm.checkpointIndex, 1);
    EXPECT_EQ(s.prefs.store().GetInt(SaveKeyName::CurrentLevel), 3);
}

TEST(LevelProgression, TheFirstPlayWithoutATutorialTemplateLogsOneErrorAndSetsOff) {
    Level level;
    level.checkpointStations.push_back(MakeCheckpoint({{MakeTurn({Enemy(0, 1, 1, 1)})}}, 60));
    LevelScene s(MakeTable(level, 3), 1);
    // Marks the tutorial as not yet shown, which has to be in the store before StartLevel() reads
    // it.
    s.prefs.store().SetInt(SaveKeyName::TutorialShowed, 0);
    platform::Resources resources(s.scene);
    // Drops lines logged during set-up, so only errors from the start of the level are counted.
    s.log->Clear();
    s.StartLevel();
    int errors = 0;
    for (const auto& line : s.log->Lines()) {
        if (line.level == platform::LogLevel::Error && line.text.find("Tutorial") != std::string::npos) errors += 1;
    }
    EXPECT_EQ(errors, 1);
    // The missing template must not hold the level back: its first enemy still comes.
    EXPECT_TRUE(s.StepUntil([&] { return s.Logged("Spawn Enemy at 1-1-1"); }));
}

}  // namespace
}  // namespace rg
