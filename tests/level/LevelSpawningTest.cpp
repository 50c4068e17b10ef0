/*
 * Checks how a running level turns its table into enemies and a boss, and how the spawner picks a
 * point for each. The level tests build a table of one turn, step a LevelScene until a state is
 * reached, then read the manager's fields, the log and the spawns that RecordingEnemy notes. That
 * list is static, so a test that counts several runs has to clear it between them. The
 * SpawnPosTest fixture leaves the level out and drives an EnemySpawner directly; its draws depend
 * on oldSpawnPos, which carries over from one call to the next.
 */
#include "level/LevelTestSupport.h"

#include "train/TrainController.h"

#include "platform/Random.h"

#include <gtest/gtest.h>

#include <set>

namespace rg {
namespace {

using testing::LevelScene;
using testing::MakeCheckpoint;
using testing::MakeTable;
using testing::MakeTurn;
using testing::RecordingEnemy;

// The default boss index 0 gives a turn without a boss.
Level OneTurn(std::vector<Enemy> groups, int bossIndex = 0) {
    Level level;
    level.checkpointStations.push_back(MakeCheckpoint({{MakeTurn(std::move(groups), bossIndex)}}, 60));
    return level;
}

TEST(LevelSpawning, TheBagOfTwoGroupsSendsFourEnemiesWithTheSingleOneAnywhereInTheOrder) {
    // The bat comes last only one run in eight, so the draw is seeded and given enough runs.
    platform::Random::Seed(2024);
    LevelScene s(MakeTable(OneTurn({Enemy(0, 3, 1, 1), Enemy(1, 1, 1, 1)}), 3));
    s.lm().StartLevel();
    // The level's own turn must finish spawning first, or its enemies would mix with those of the
    // counted runs.
    ASSERT_TRUE(s.WaitTurnSpawned());
    std::set<std::size_t> placesOfTheBat;
    // While both groups are in the bag each draw is even, so the bat comes first in 1/2 of the
    // runs, second in 1/4, third in 1/8 and last in 1/8. Missing the last place in all 80 runs has
    // a chance of (7/8)^80, about 0.00002.
    for (int run = 0; run < 80; ++run) {
        RecordingEnemy::spawns.clear();
        s.lm().SpawnEnemy(0);
        s.Step(0.02);
        // The count is the whole turn's 3 + 1 from the start, not the number sent so far.
        ASSERT_EQ(s.lm().enemySpawnedCount, 4);
        // Both groups stay in the bag until one of them is exhausted.
        std::size_t seen = 0;
        while (!s.lm().enemies.empty()) {
            const auto& bag = s.lm().enemies;
            // The bag is compared only after a new spawn, as frames between spawns leave it
            // unchanged.
            if (RecordingEnemy::spawns.size() > seen) {
                seen = RecordingEnemy::spawns.size();
                int spiders = 0, bats = 0;
                for (const auto& e : RecordingEnemy::spawns) (e.type == 0 ? spiders : bats) += 1;
                // Two spiders and no bat leave both groups, so 2; a third spider or the bat uses
                // one group up, so 1. The fourth spawn empties the bag and ends the loop before
                // any comparison.
                const std::size_t expected = (spiders < 3 && bats < 1) ? 2u : 1u;
                EXPECT_EQ(bag.size(), expected);
            }
            s.scene.Frame(platform::testing::kFrame);
        }
        ASSERT_EQ(RecordingEnemy::spawns.size(), 4u);
        int bats = 0;
        for (std::size_t i = 0; i < 4; ++i) {
            if (RecordingEnemy::spawns[i].type == 1) {
                bats += 1;
                placesOfTheBat.insert(i);
            }
        }
        EXPECT_EQ(bats, 1);
        for (std::size_t i = 1; i < 4; ++i) {
            EXPECT_NE(RecordingEnemy::spawns[i].spawnIndex, RecordingEnemy::spawns[i - 1].spawnIndex);
        }
    }
    // Four different indices means the bat was seen in each place from 0 to 3.
    EXPECT_EQ(placesOfTheBat.size(), 4u);
}

TEST(LevelSpawning, ABossTurnWarnsThenSendsItsEnemiesThenTheBossAtTheSixthPoint) {
    LevelScene s(MakeTable(OneTurn({Enemy(0, 2, 1, 1)}, 1), 3));
    s.lm().StartLevel();
    ASSERT_TRUE(s.StepUntil([&] { return s.warning->activeSelf(); }));
    EXPECT_TRUE(s.lm().isHasBossInTurn);
    const double warned = s.Now();
    ASSERT_TRUE(s.StepUntil([&] { return s.startShoot > 0; }));
    // Shooting starts one second after the banner shows; the tolerance covers the frame steps.
    EXPECT_NEAR(s.Now() - warned, 1.0, 0.02);

    ASSERT_TRUE(s.StepUntil([&] { return static_cast<bool>(s.lm().currentBoss); }));
    // Both enemies are already out when the boss first exists, which fixes the order.
    EXPECT_EQ(RecordingEnemy::spawns.size(), 2u);
    EXPECT_FALSE(s.warning->activeSelf());
    EXPECT_EQ(s.startShoot, 2);
    const platform::Vector3 at = s.lm().currentBoss->transform().Position();
    // Points count from zero, so index 5 is the sixth.
    EXPECT_EQ(at.x, s.spawner->SpawnPosition(5).x);
    EXPECT_EQ(at.y, s.spawner->SpawnPosition(5).y);
    EXPECT_EQ(s.lm().currentBoss->data.Hp, 500);
    // Whatever lane it runs in, its strikes land on the train's side.
    ASSERT_TRUE(s.lm().currentBoss->attackPos);
    EXPECT_FLOAT_EQ(s.lm().currentBoss->attackPos->Position().y,
                    TrainController::Instance().transform().Position().y + LevelManager::kBossStrikeHeight);
    // If the lane were at the train's height, a strike point that merely followed the boss could
    // pass the check above.
    EXPECT_NE(at.y, TrainController::Instance().transform().Position().y) << "the fixture's boss lane is its own";

    // A second boss while the first lives is skipped.
    BaseBoss* first = s.lm().currentBoss.Get();
    s.lm().SpawnBoss(1);
    EXPECT_EQ(s.lm().currentBoss.Get(), first);
}

// Only bad data gets here: the turn goes on without its boss, and the banner does not stay up.
TEST(LevelSpawning, ABossOutsideTheTableEndsTheWarningAndLetsTheTurnEnd) {
    LevelScene s(MakeTable(OneTurn({Enemy(0, 1, 1, 1)}, 9), 3));
    s.lm().StartLevel();
    ASSERT_TRUE(s.StepUntil([&] { return s.warning->activeSelf(); }));
    ASSERT_TRUE(s.StepUntil([&] { return s.log->Contains("boss 9 is not in the boss table"); }));
    // Both the banner and the flag must be cleared here, as no boss will come whose death could do
    // it.
    EXPECT_FALSE(s.warning->activeSelf());
    EXPECT_FALSE(s.lm().isHasBossInTurn);
    EXPECT_FALSE(s.lm().currentBoss);
}

TEST(LevelSpawning, TheTurnSuffixIsOneBased) {
    LevelScene s(MakeTable(OneTurn({Enemy(0, 1, 1, 1)}), 3));
    s.lm().checkpointIndex = 0;
    s.lm().waveIndex = 1;
    s.lm().turnIndex = 2;
    // The stored indices 0, 1 and 2 are each raised by one in the suffix.
    EXPECT_EQ(s.lm().TurnSuffix(), "_CP_1_2_3");
}

class SpawnPosTest : public ::testing::Test {
protected:
    SpawnPosTest() {
        platform::Random::Seed(7);
        {
            // Spawner and points are made within one Assembly, and a frame is stepped after it
            // closes, so the tests find spawnPoses filled.
            platform::Scene::Assembly assembly(scene);
            spawner = &scene.CreateObject("EnemySpawner").AddComponent<EnemySpawner>();
            auto& group = scene.CreateObject("Group", &spawner->transform());
            for (int i = 0; i < 6; ++i) {
                // The points sit under a group: depth first, the group itself is point 0.
                scene.CreateObject("P" + std::to_string(i), &group.transform());
            }
        }
        platform::testing::StepFrames(scene, 1);
    }
    // SpawnPos returns the point itself; its index is read back from oldSpawnPos.
    int Next(int type) {
        spawner->SpawnPos(type);
        return spawner->oldSpawnPos;
    }
    platform::Scene scene;
    EnemySpawner* spawner = nullptr;
};

TEST_F(SpawnPosTest, PointsAreTheHierarchyDepthFirstWithoutTheSpawner) {
    // One group and six points make 7, so P0 is index 1 and P5 is index 6.
    ASSERT_EQ(spawner->spawnPoses.size(), 7u);
    EXPECT_EQ(spawner->spawnPoses[0]->gameObject().Name(), "Group");
    EXPECT_EQ(spawner->spawnPoses[6]->gameObject().Name(), "P5");
}

TEST_F(SpawnPosTest, ATwoPointRangeAlternates) {
    // A range is the type, then its first and last point, both included.
    spawner->enemySpawnPoses = {{0, 2, 3}};
    int previous = Next(0);
    for (int i = 0; i < 20; ++i) {
        const int k = Next(0);
        EXPECT_TRUE(k == 2 || k == 3);
        EXPECT_NE(k, previous);
        previous = k;
    }
}

TEST_F(SpawnPosTest, NoTwoSpawnsInARowShareAPointWhateverTheirTypes) {
    // Both ranges hold point 2, so the last point must be remembered across types, not per type.
    spawner->enemySpawnPoses = {{0, 0, 2}, {1, 2, 4}};
    int previous = spawner->oldSpawnPos;
    for (int i = 0; i < 60; ++i) {
        const int k = Next(i % 2);
        EXPECT_NE(k, previous) << "spawn " << i;
        previous = k;
    }
}

TEST_F(SpawnPosTest, AOnePointRangeRepeatsItsPointRatherThanDrawingForever) {
    struct Case {
        int old;
        int point;
    };
    // In the first two cases the last point is the only one allowed, where redrawing until it
    // differs would never end; the third arrives from another point.
    for (const Case c : {Case{0, 0}, Case{4, 4}, Case{1, 4}}) {
        spawner->enemySpawnPoses = {{0, c.point, c.point}};
        spawner->oldSpawnPos = c.old;
        EXPECT_EQ(Next(0), c.point);
        EXPECT_EQ(Next(0), c.point);
    }
}

TEST_F(SpawnPosTest, ABadTypeOrRangeIsLoggedAndStillGivesAPoint) {
    platform::ScopedLogCapture log;
    // Seven points end at index 6, so the range 5 to 30 is cut to 5 to 6.
    spawner->enemySpawnPoses = {{0, 5, 30}};
    const int k = Next(0);
    EXPECT_TRUE(k == 5 || k == 6);
    EXPECT_TRUE(log->Contains("outside the 7 spawn points"));
    EXPECT_NE(spawner->SpawnPos(9), nullptr);
    EXPECT_TRUE(log->Contains("enemy type 9 has no spawn range"));
}

}  // namespace
}  // namespace rg
