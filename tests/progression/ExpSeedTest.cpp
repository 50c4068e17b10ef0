// The seed's fall and drift: where it lands, when it drifts away and is recorded as missed, and
// what a reset leaves behind.

#include "ExpTestScene.h"

#include "core/TweenID.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace rg::testing {
namespace {

using platform::Vector3;

// These tests follow a seed from the moment the pool shows it. Most of them set the scenery speed
// through parallax->currentSpeedMove, show seeds, step the scene and then read positions, the
// active seeds and pool->expSpawned, the list of missed seeds. The order matters: a seed that
// lands while the scenery is still does not drift when the speed rises later. Pulling the seeds to
// the train or resetting the pool must end their drifts, or a seed would be recorded as missed
// afterwards.
constexpr int kBlue = static_cast<int>(ExpSeedType::Blue);
constexpr int kRed = static_cast<int>(ExpSeedType::Red);

// Finds the new seed by comparing the active seeds before and after the call. A pooled object that
// was inactive and gets reused counts as new too. Returns null when nothing appeared, so callers
// assert on it first.
ExpSeed* ShowOne(ExpTestScene& s, int type, Vector3 at) {
    const auto before = s.ActiveSeeds();
    s.pool->Show(type, at);
    for (ExpSeed* seed : s.ActiveSeeds()) {
        if (std::find(before.begin(), before.end(), seed) == before.end()) return seed;
    }
    return nullptr;
}

TEST(ExpSeedFall, LandsOnTheGroundBandOrJustBelowALowSeed) {
    struct Case {
        float dropY;
        float minY, maxY;
    };
    // High seeds land anywhere in the ground band; seeds at or under -2 only sink by 0.2.
    const Case cases[] = {{1, -4.2f, -2.7f}, {6, -4.2f, -2.7f}, {-1.99f, -4.2f, -2.7f}, {-4, -4.2f, -4.2f},
                          {-2, -2.2f, -2.2f}};
    // The pair -1.99 and -2 sits on either side of the limit: the first may land anywhere from
    // -4.2 to -2.7, the second only at -2 - 0.2 = -2.2.
    for (const Case& c : cases) {
        ExpTestScene s;
        ExpSeed* seed = ShowOne(s, kBlue, {1.5f, c.dropY, 0});
        ASSERT_NE(seed, nullptr);
        s.Step(3);
        const float y = seed->transform().Position().y;
        EXPECT_GE(y, c.minY - 1e-4f) << "dropped at " << c.dropY;
        EXPECT_LE(y, c.maxY + 1e-4f) << "dropped at " << c.dropY;
        EXPECT_FLOAT_EQ(seed->transform().Position().x, 1.5f) << "the scenery is still: no drift";
        EXPECT_TRUE(seed->gameObject().activeSelf());
    }
}

TEST(ExpSeedFall, HighSeedsSpreadOverTheGroundBand) {
    ExpTestScene s;
    s.pool->ShowWithCountInRectangle(kRed, {0, 0, 0}, -2, 2, 1, 3, 40);
    s.Step(3);
    // Both start outside the band on the far side, 0 above it and -10 below it, so the first
    // landed seed replaces them.
    float lowest = 0, highest = -10;
    for (ExpSeed* seed : s.ActiveSeeds()) {
        lowest = std::min(lowest, seed->transform().Position().y);
        highest = std::max(highest, seed->transform().Position().y);
    }
    EXPECT_EQ(s.ActiveSeeds().size(), 40u);
    // The band is 1.5 high, and these bounds ask for a seed in its lowest 0.4 and one in its
    // highest 0.4. With 40 seeds a proper spread reaches both, while seeds bunched at one height
    // fail.
    EXPECT_LT(lowest, -3.8f);
    EXPECT_GT(highest, -3.1f);
}

TEST(ExpSeedFall, ShownSeedsStartTurnedToAWholeAngleWithTheTrailOff) {
    ExpTestScene s;
    // The radius is negative on purpose: the seeds must still lie within 0.6, hence the 0.36
    // below. No frame runs before the checks, so the positions are those of the drop, not of the
    // fall.
    s.pool->ShowWithCountInCircle(kBlue, {0, 2, 0}, -0.6f, 10);
    for (ExpSeed* seed : s.ActiveSeeds()) {
        const Vector3 p = seed->transform().Position();
        EXPECT_LE(p.x * p.x + (p.y - 2) * (p.y - 2), 0.36f + 1e-4f) << "inside the disc of radius 0.6";
        const float z = seed->transform().EulerAngles().z;
        EXPECT_FLOAT_EQ(z, std::round(z));
        ASSERT_NE(seed->trail.Get(), nullptr);
        EXPECT_FALSE(seed->trail->enabled());
    }
}

TEST(ExpSeedDrift, OnlyWhileTheSceneryScrollsAndThenTheSeedIsMissed) {
    ExpTestScene s;
    ExpSeed* resting = ShowOne(s, kBlue, {2, 0, 0});
    s.Step(0.5);
    // Set only after the first seed has had 0.5 s to land, so the two seeds differ in nothing but
    // the scenery speed during their fall.
    s.parallax->currentSpeedMove = 4;
    // Dropped while scrolling: the drift to -13 at 4 units a second takes 3.75 s from x = 2.
    ExpSeed* drifting = ShowOne(s, kRed, {2, 0, 0});
    ASSERT_NE(resting, nullptr);
    ASSERT_NE(drifting, nullptr);

    s.Step(2);
    EXPECT_FLOAT_EQ(resting->transform().Position().x, 2) << "a seed that landed while still stays put";
    // Two seconds at 4 units would bring it from 2 to about -6; -4 allows for a late start.
    EXPECT_LT(drifting->transform().Position().x, -4);
    EXPECT_TRUE(s.pool->expSpawned.empty());

    // Now 4 s in all, past the 3.75 s the drift needs, so the seed must be gone and recorded
    // exactly once.
    s.Step(2);
    EXPECT_FALSE(drifting->gameObject().activeSelf());
    ASSERT_EQ(s.pool->expSpawned.size(), 1u);
    EXPECT_EQ(s.pool->expSpawned[0], ExpSeedType::Red);
    EXPECT_TRUE(resting->gameObject().activeSelf());
}

TEST(ExpSeedDrift, TheRidePauseHoldsTheDriftButNotTheFall) {
    ExpTestScene s;
    s.parallax->currentSpeedMove = 4;
    ExpSeed* seed = ShowOne(s, kBlue, {2, 1, 0});
    ASSERT_NE(seed, nullptr);
    s.Step(0.1);
    s.game->PauseAll();
    // Read after the pause with no frame in between, so any later change in x comes from a drift
    // that was not held.
    const float heldX = seed->transform().Position().x;
    s.Step(1.5);
    EXPECT_FLOAT_EQ(seed->transform().Position().x, heldX);
    EXPECT_LE(seed->transform().Position().y, -2.7f + 1e-4f) << "it landed meanwhile";

    s.game->ContinueAll();
    s.Step(0.5);
    // Half a second at 4 units is about 2, so moving more than 1 shows that the drift resumed.
    EXPECT_LT(seed->transform().Position().x, heldX - 1);
}

TEST(ExpSeedDrift, ASeedPulledBeforeItsFallBeganNeverDriftsOffLater) {
    ExpTestScene s;
    s.parallax->currentSpeedMove = 4;
    s.pool->Show(kBlue, {2, 1, 0});
    // The pull comes within the 0.02 s before the fall would start.
    s.pool->RespawnAllAndMoveToTrain();
    EXPECT_TRUE(s.log->Count("Count = 1") == 1);
    // Outlasts both the longest flight, 1.1 s, and a full drift of 15 / 4 = 3.75 s, so a fall or
    // drift left behind would have shown itself in the missed list.
    s.Step(6);
    EXPECT_EQ(s.Arrivals(), 1);
    EXPECT_TRUE(s.ActiveSeeds().empty());
    EXPECT_TRUE(s.pool->expSpawned.empty()) << "a seed that flew to the train is not missed too";
    EXPECT_FLOAT_EQ(s.game->TotalExp(), 1);
}

TEST(ExpSeedReset, LeavesNoSeedOutAndAnEmptyMissedList) {
    ExpTestScene s;
    s.pool->ShowWithCountInCircle(kBlue, {1, 0, 0}, 0.6f, 4);  // resting
    s.parallax->currentSpeedMove = 4;
    s.pool->Show(kRed, {-11, 0, 0});  // missed within a second
    s.pool->ShowWithCountInCircle(kBlue, {4, 0, 0}, 0.6f, 3);  // still drifting
    s.Step(1);
    // Only the red seed is missed by now: it had 2 units to go, about 0.5 s, while those around x
    // = 4 need more than 4 s.
    ASSERT_EQ(s.pool->expSpawned.size(), 1u);

    s.pool->ResetExpSpawned();
    EXPECT_TRUE(s.ActiveSeeds().empty());
    EXPECT_TRUE(s.pool->expSpawned.empty());
    EXPECT_FALSE(s.scene.tweens().IsTweening(TweenID::ExpMoveBackX));
    // Long enough for the seeds near x = 4 to have reached -13, 17 / 4 = 4.25 s away, had their
    // drifts survived the reset.
    s.Step(5);
    EXPECT_TRUE(s.pool->expSpawned.empty()) << "the killed drifts record nothing";

    // The next pull finds nothing and the level goes on at once.
    s.pool->RespawnAllAndMoveToTrain();
    EXPECT_EQ(s.log->Count("Count = 0"), 1);
    EXPECT_TRUE(s.LevelMovedOn());
}

TEST(ExpSeedShow, ABadIndexShowsNothingAndSaysWhy) {
    ExpTestScene s;
    s.pool->Show(7, {0, 0, 0});
    s.pool->ShowWithCountInCircle(-1, {0, 0, 0}, 1, 3);
    // With three templates, 3 is the first index past the end.
    EXPECT_EQ(s.pool->ShowAndReturn(3, {0, 0, 0}), nullptr);
    EXPECT_TRUE(s.ActiveSeeds().empty());
    EXPECT_TRUE(s.log->Contains("ExpsPooling: template index 7 is outside its 3 templates"));
    EXPECT_TRUE(s.log->Contains("template index -1"));
}

}  // namespace
}  // namespace rg::testing
