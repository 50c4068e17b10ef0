/*
 * Plays jump, punch and shake tweens through a TweenManager and samples the position they write
 * after each step. All three add a movement around a base path: the straight line for a jump, the
 * start position for a punch or shake. The tests therefore check the swing on the way and an exact
 * landing at the end. Random is seeded before each shake so that its path repeats.
 */
#include "platform/Random.h"
#include "platform/tween/TweenManager.h"

#include <gtest/gtest.h>

#include <cmath>

namespace rg::platform {
namespace {

class TweenEffectsTest : public testing::Test {
protected:
    TweenGetter<Vector3> Get() {
        return [this] { return position; };
    }
    TweenSetter<Vector3> Set() {
        return [this](Vector3 v) { position = v; };
    }
    // Game time and real time get the same delta. The default of 0.25 s cuts a 1 s tween into its
    // four quarters.
    void Step(float dt = 0.25f) { tweens.Update(dt, dt); }

    TweenManager tweens;
    Vector3 position;
};

TEST_F(TweenEffectsTest, JumpHopsOverTheLineAndLandsOnTheEnd) {
    Tween t =
        tweens.Jump(nullptr, Get(), Set(), Vector3{4, 2, 0}, 1.5f, 1, 1).SetEase(Ease::Linear);
    Step();
    Step();
    EXPECT_FLOAT_EQ(position.x, 2);
    EXPECT_FLOAT_EQ(position.y, 1 + 1.5f);  // top of the hop over the midway height
    Step();
    Step();
    EXPECT_EQ(position, (Vector3{4, 2, 0}));
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenEffectsTest, JumpSpeedBasedUsesTheStraightDistance) {
    position = {0, 0, 0};
    Tween t = tweens.Jump(nullptr, Get(), Set(), Vector3{3, 4, 0}, 2, 2, 10).SetSpeedBased();
    Step();
    // The length is 5 (a 3-4-5 triangle), so 10 units/s gives 0.5 s; the two hops add nothing to
    // the distance. It is read after a step because the distance is measured when the tween
    // starts.
    EXPECT_FLOAT_EQ(t.Duration(), 0.5f);
    Step();
    EXPECT_EQ(position, (Vector3{3, 4, 0}));
}

TEST_F(TweenEffectsTest, PunchSwingsAroundTheStartAndReturnsToIt) {
    position = {1, 1, 0};
    // Four legs (vibrato 4 over 1 s): out, back past the start by half, out, home.
    tweens.Punch(nullptr, Get(), Set(), Vector3{0.3f, 0.3f, 0}, 1, 4, 0.5f).SetEase(Ease::Linear);
    Step();
    EXPECT_FLOAT_EQ(position.x, 1.3f);
    Step();
    // Half of the punch scaled by 2/3: 1 - 0.5 * 2/3 * 0.3 = 0.9.
    EXPECT_FLOAT_EQ(position.x, 0.9f);
    Step();
    EXPECT_FLOAT_EQ(position.y, 1.1f);
    Step();
    EXPECT_EQ(position, (Vector3{1, 1, 0}));
}

TEST_F(TweenEffectsTest, ShakeStaysWithinItsStrengthFadesAndEndsOnTheStart) {
    Random::Seed(7);
    const Vector3 start{5, 5, -10};
    position = start;
    tweens.Shake(nullptr, Get(), Set(), 1, 2.0f, 10, 90).SetEase(Ease::Linear);
    float largest = 0, largestLate = 0;
    for (int frame = 1; frame <= 32; ++frame) {
        // 32 steps of 1/32 s add up to exactly 1 s, so the last frame is the end of the shake.
        Step(1.0f / 32);
        const Vector3 offset = position - start;
        EXPECT_LE(std::fabs(offset.x), 2.0f + 1e-5f);
        EXPECT_LE(std::fabs(offset.y), 2.0f + 1e-5f);
        EXPECT_EQ(offset.z, 0) << "a flat shake leaves z alone";
        const float size = std::max(std::fabs(offset.x), std::fabs(offset.y));
        largest = std::max(largest, size);
        // Frame 27 is 27/32 = 0.84 s into the run, where the fade must already show.
        if (frame > 26) largestLate = std::max(largestLate, size);
    }
    EXPECT_GT(largest, 0.5f);
    EXPECT_LT(largestLate, 2.0f * 2 / 9 + 1e-5f);  // the last waypoints are at most 2/9 strong
    EXPECT_EQ(position, start);
}

TEST_F(TweenEffectsTest, ShakeWithSnappingMovesByWholeUnits) {
    Random::Seed(11);
    // Starting x at 0.5 shows that the offset is rounded and not the position, which has to stay
    // at a half such as 1.5 or -0.5.
    const Vector3 start{0.5f, 2, 0};
    position = start;
    tweens.Shake(nullptr, Get(), Set(), 1, Vector3{3, 0, 0}, 8, 30, true, false);
    bool moved = false;
    for (int frame = 0; frame < 20; ++frame) {
        Step(0.05f);
        const float dx = position.x - start.x;
        EXPECT_FLOAT_EQ(dx, std::round(dx));
        EXPECT_EQ(position.y, start.y);
        moved = moved || dx != 0;
    }
    // Without this the test would also pass for a shake that stands still.
    EXPECT_TRUE(moved);
    EXPECT_EQ(position, start);
}

}  // namespace
}  // namespace rg::platform
