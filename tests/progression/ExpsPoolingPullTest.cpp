// The end-of-wave pull: which seeds fly, the count it logs, when the level goes on, and the
// ability choices the experience earns.

#include "ExpTestScene.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace rg::testing {
namespace {

using platform::Vector3;

constexpr int kBlue = static_cast<int>(ExpSeedType::Blue);
constexpr int kOrange = static_cast<int>(ExpSeedType::Orange);
constexpr int kRed = static_cast<int>(ExpSeedType::Red);

// Twelve seeds resting on the field and three that drifted off, two of them orange.
void TwelveRestingAndThreeMissed(ExpTestScene& s) {
    s.pool->ShowWithCountInCircle(kBlue, {1, 0, 0}, 0.6f, 12);
    s.Step(1);
    s.parallax->currentSpeedMove = 4;
    s.pool->Show(kBlue, {-10, -3, 0});
    s.pool->ShowWithCountInCircle(kOrange, {-10.5f, -3, 0}, 0.3f, 2);
    s.Step(1.5);
    s.parallax->currentSpeedMove = 0;
}

TEST(ExpsPull, FliesTheFieldAndTheMissedAndGoesOnOnlyAfterTheLastArrival) {
    ExpTestScene s({0, 0, 100, 200});  // no level to gain
    TwelveRestingAndThreeMissed(s);
    ASSERT_EQ(s.ActiveSeeds().size(), 12u);
    ASSERT_EQ(s.pool->expSpawned.size(), 3u);
    const auto resting = s.ActiveSeeds();

    s.pool->RespawnAllAndMoveToTrain();
    EXPECT_EQ(s.log->Count("Count = 15"), 1);
    EXPECT_EQ(s.pool->expMoveToTrainCount, 15);
    EXPECT_TRUE(s.pool->expSpawned.empty());
    // The missed seeds come back from just past the left edge, near the ground.
    int respawned = 0;
    for (ExpSeed* seed : s.ActiveSeeds()) {
        if (std::find(resting.begin(), resting.end(), seed) != resting.end()) continue;
        ++respawned;
        const Vector3 p = seed->transform().Position();
        EXPECT_GE(p.x, -14);
        EXPECT_LE(p.x, -13);
        EXPECT_GE(p.y, -5);
        EXPECT_LE(p.y, -3);
        EXPECT_TRUE(seed->IsFlying());
        EXPECT_TRUE(seed->trail->enabled());
    }
    EXPECT_EQ(respawned, 3);

    // Frame by frame: the level may only go on once all 15 have arrived.
    ASSERT_TRUE(s.StepUntil([&] {
        if (s.LevelMovedOn()) {
            EXPECT_EQ(s.Arrivals(), 15) << "went on before the last seed";
            return true;
        }
        return false;
    }));
    EXPECT_EQ(s.log->Count("delay next wave"), 1);
    EXPECT_FLOAT_EQ(s.game->TotalExp(), 12 + 1 + 2 * 2);
    EXPECT_EQ(s.pool->expMoveToTrainCount, 0);
    EXPECT_TRUE(s.ActiveSeeds().empty());
    EXPECT_EQ(s.log->Count("Expt Seed move Orange"), 2);
}

TEST(ExpsPull, SeedsFlyToTheTrainWithTheOffset) {
    ExpTestScene s;
    s.pool->Show(kRed, {3, 0, 0});
    s.Step(1);
    ExpSeed* seed = s.ActiveSeeds().at(0);
    Vector3 last;
    s.pool->RespawnAllAndMoveToTrain();
    const Vector3 target = s.train->transform().Position() + Vector3(0, 1, 0);
    ASSERT_TRUE(s.StepUntil([&] {
        if (seed->gameObject().activeSelf()) last = seed->transform().Position();
        return !seed->gameObject().activeSelf();
    }));
    EXPECT_NEAR(last.x, target.x, 0.3f);
    EXPECT_NEAR(last.y, target.y, 0.3f);
    EXPECT_GE(s.scene.time().GameTime(), 1 + 0.6 - 0.05) << "no flight is shorter than startTime";
}

TEST(ExpsPull, AMissedSeedIsCountedOnce) {
    ExpTestScene s;
    s.parallax->currentSpeedMove = 4;
    s.pool->Show(kOrange, {-11, 0, 0});
    s.Step(1.5);
    ASSERT_EQ(s.pool->expSpawned.size(), 1u);
    ASSERT_TRUE(s.ActiveSeeds().empty());

    s.pool->RespawnAllAndMoveToTrain();
    EXPECT_EQ(s.log->Count("Count = 1"), 1);
    s.Step(1.5);
    EXPECT_FLOAT_EQ(s.game->TotalExp(), 2);
}

// The choice screen, as the player drives it: each time a choice is pending, wait for it to open
// and take an ability, which asks the game for the next one. Returns the choices made.
int TakeChoicesUntilTheLevelGoesOn(ExpTestScene& s) {
    int choices = 0;
    while (!s.LevelMovedOn() && choices < 10) {
        s.Step(1.1);
        s.game->ShowSelectAbility(0);
        ++choices;
    }
    return choices;
}

TEST(ExpsPull, TwoLevelsGainedGiveTwoChoicesInTurn) {
    ExpTestScene s;  // thresholds 10 and 25
    s.pool->ShowWithCountInCircle(kRed, {1, 0, 0}, 0.6f, 5);
    s.Step(1);
    s.game->PauseAll();
    s.pool->RespawnAllAndMoveToTrain();
    ASSERT_TRUE(s.StepUntil([&] {
        if (s.pool->expMoveToTrainCount == 0) return true;
        EXPECT_EQ(s.game->levelTrainIncreased, s.game->CurrentTrainLevel() - 1) << "no choice before the last arrival";
        return false;
    }));
    EXPECT_EQ(s.game->CurrentTrainLevel(), 3);
    EXPECT_EQ(s.game->levelTrainIncreased, 1) << "the first choice is on its way";
    EXPECT_FALSE(s.LevelMovedOn()) << "the choices come first";
    EXPECT_EQ(TakeChoicesUntilTheLevelGoesOn(s), 2);
    EXPECT_EQ(s.log->Count("delay next wave"), 1);
    EXPECT_FALSE(GameManager::IsPauseGame);
}

TEST(ExpsPull, NoLevelGainedGoesOnAtOnce) {
    ExpTestScene s;
    s.pool->ShowWithCountInCircle(kBlue, {1, 0, 0}, 0.6f, 3);
    s.Step(1);
    s.pool->RespawnAllAndMoveToTrain();
    ASSERT_TRUE(s.StepUntil([&] { return s.pool->expMoveToTrainCount == 0; }));
    EXPECT_TRUE(s.LevelMovedOn());
    EXPECT_EQ(s.game->levelTrainIncreased, 0);
}

TEST(ExpsPull, OnTheLevelsLastTurnNoChoiceIsOfferedHoweverManyLevels) {
    ExpTestScene s;
    s.MakeLastTurn();
    s.pool->ShowWithCountInCircle(kRed, {1, 0, 0}, 0.6f, 9);  // 45: three levels
    s.Step(1);
    s.game->PauseAll();
    s.pool->RespawnAllAndMoveToTrain();
    ASSERT_TRUE(s.StepUntil([&] { return s.pool->expMoveToTrainCount == 0; }));
    EXPECT_EQ(s.game->CurrentTrainLevel(), 4);
    EXPECT_EQ(s.game->levelTrainIncreased, 3) << "no choice took any of them";
    EXPECT_EQ(s.log->Count("Open left gate then move to cento"), 1);
    EXPECT_EQ(s.log->Count("delay next wave"), 0);
    EXPECT_FALSE(GameManager::IsPauseGame) << "the ride goes on";
}

TEST(ExpsPull, APullWithNoSeedGoesOnAtOnceAsAfterTheLastArrival) {
    struct Case {
        bool lastTurn;
        const char* line;
    };
    for (const Case c : {Case{false, "delay next wave"}, Case{true, "Open left gate then move to cento"}}) {
        ExpTestScene s;
        if (c.lastTurn) s.MakeLastTurn();
        s.game->levelTrainIncreased = 2;  // left over from an earlier pull: reset by this one
        s.pool->RespawnAllAndMoveToTrain();
        EXPECT_EQ(s.log->Count("Count = 0"), 1);
        EXPECT_EQ(s.log->Count(c.line), 1) << "without a single frame";
        EXPECT_EQ(s.game->levelTrainIncreased, 0);
        s.Step(2);
        EXPECT_EQ(s.log->Count(c.line), 1) << "and only once";
    }
}

TEST(ExpsPull, TheBarFollowsTheArrivalsAndEmptiesOnALevelUp) {
    ExpTestScene s;  // 10 to level 2, 25 to level 3
    s.pool->ShowWithCountInCircle(kBlue, {1, 0, 0}, 0.6f, 12);
    s.Step(1);
    s.pool->RespawnAllAndMoveToTrain();
    ASSERT_TRUE(s.StepUntil([&] { return s.pool->expMoveToTrainCount == 0; }));
    s.Step(0.2);
    EXPECT_EQ(s.bar->levelText->text, "Lv.2");
    EXPECT_EQ(s.bar->expToPassLevel, 15);
    EXPECT_NEAR(s.bar->expFillImg->fillAmount, 2.0f / 15.0f, 1e-4f);
}

}  // namespace
}  // namespace rg::testing
