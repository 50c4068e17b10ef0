/*
 * Checks the pure maths under the tweens, with no manager and no clock: ease curves, ids and
 * interpolation, each called directly with a fraction of the run. Ease curves are sampled from a
 * table of cases; the other tests use fixed numbers. End points are compared exactly because a
 * finished tween must land on its end value, while points between them may have a tolerance.
 */
#include "platform/tween/Ease.h"
#include "platform/tween/Interpolation.h"
#include "platform/tween/TweenId.h"

#include <gtest/gtest.h>

#include <unordered_set>

namespace rg::platform {
namespace {

// One sample of a curve: at fraction `at` of the run, the eased fraction should be `expected`.
struct EaseCase {
    Ease ease;
    float at;
    float expected;
};

class TweenEaseTest : public testing::TestWithParam<EaseCase> {};

// Mid points worked out by hand from the curves' textbook definitions.
INSTANTIATE_TEST_SUITE_P(
    TweenEases, TweenEaseTest,
    testing::Values(
        EaseCase{Ease::Linear, 0.5f, 0.5f}, EaseCase{Ease::InSine, 0.5f, 0.2928932f},
        EaseCase{Ease::OutSine, 0.5f, 0.7071068f}, EaseCase{Ease::InOutSine, 0.25f, 0.1464466f},
        EaseCase{Ease::InBack, 0.5f, -0.0876975f}, EaseCase{Ease::OutBack, 0.5f, 1.0876975f},
        EaseCase{Ease::InCirc, 0.5f, 0.1339746f}, EaseCase{Ease::OutCubic, 0.5f, 0.875f},
        EaseCase{Ease::OutBounce, 0.5f, 0.765625f}, EaseCase{Ease::OutBounce, 0.9f, 0.988125f},
        EaseCase{Ease::OutQuad, 0.5f, 0.75f}),
    [](const testing::TestParamInfo<EaseCase>& info) {
        // The index keeps the names unique, since OutBounce is listed twice; its two samples lie
        // on different arcs of the bounce.
        return std::string(EaseName(info.param.ease)) + "_" + std::to_string(info.index);
    });

TEST_P(TweenEaseTest, StartsAtZeroEndsAtOneAndPassesItsMidPoint) {
    const EaseCase& c = GetParam();
    EXPECT_EQ(EaseValue(c.ease, 0.0f), 0.0f);
    EXPECT_EQ(EaseValue(c.ease, 1.0f), 1.0f);
    EXPECT_NEAR(EaseValue(c.ease, c.at), c.expected, 1e-5f);
    // Outside [0, 1] the ends hold, so overshooting time never overshoots the value.
    EXPECT_EQ(EaseValue(c.ease, -0.5f), 0.0f);
    EXPECT_EQ(EaseValue(c.ease, 1.5f), 1.0f);
}

TEST(TweenEaseDefault, IsOutQuad) { EXPECT_EQ(kDefaultEase, Ease::OutQuad); }

TEST(TweenIdTest, NumbersAndTextsAreDifferentIds) {
    const TweenId number = 42;
    const TweenId text = "42";
    EXPECT_TRUE(number.IsNumber());
    EXPECT_TRUE(text.IsText());
    EXPECT_NE(number, text);
    // The integer's width does not matter: an int 42 and a long long 42 are the same id.
    EXPECT_EQ(number, TweenId(42LL));
    EXPECT_EQ(text, TweenId(std::string("42")));
    EXPECT_EQ(number.ToString(), "42");
    // The quotes tell the text "42" from the number 42 in messages.
    EXPECT_EQ(text.ToString(), "\"42\"");
    EXPECT_TRUE(TweenId().IsNone());
    EXPECT_TRUE(TweenId(static_cast<const char*>(nullptr)).IsNone());

    // Four entries must survive: a number and a text that look alike may not be merged, whatever
    // their hashes are.
    std::unordered_set<TweenId> set{number, text, TweenId(-7), TweenId("-7")};
    EXPECT_EQ(set.size(), 4u);
    EXPECT_EQ(set.count(TweenId(42)), 1u);
    EXPECT_EQ(set.count(TweenId("Deactive-14")), 0u);
}

TEST(TweenInterpolationTest, LerpHitsBothEndsExactly) {
    // 0.1 + (0.3 - 0.1) is not 0.3 in floats; the tween must still land on 0.3.
    EXPECT_EQ(Interpolation::Lerp(0.1f, 0.3f, 1.0f), 0.3f);
    EXPECT_EQ(Interpolation::Lerp(0.1f, 0.3f, 0.0f), 0.1f);
    EXPECT_EQ(Interpolation::Lerp(Vector3{0.1f, 0.7f, -3.3f}, Vector3{0.3f, 1.9f, 2.2f}, 1.0f),
              (Vector3{0.3f, 1.9f, 2.2f}));
}

TEST(TweenInterpolationTest, WholeNumbersRoundHalvesToEven) {
    EXPECT_EQ(Interpolation::Lerp(0, 4, 0.125f), 0);  // 0.5
    EXPECT_EQ(Interpolation::Lerp(0, 4, 0.375f), 2);  // 1.5
    EXPECT_EQ(Interpolation::Lerp(0, 4, 0.625f), 2);  // 2.5
    EXPECT_EQ(Interpolation::Lerp(0, 4, 0.875f), 4);  // 3.5
    // -1.5 goes to the even -2, so ties are handled alike on both sides of zero.
    EXPECT_EQ(Interpolation::Lerp(0, -4, 0.375f), -2);
    EXPECT_EQ(Interpolation::Lerp(3, 0, 0.7f), 1);  // 0.9
}

TEST(TweenInterpolationTest, JumpHopsOnTopOfTheStraightLine) {
    const Vector3 start{0, 0, 0}, end{4, 2, 0};
    EXPECT_EQ(Interpolation::Jump(start, end, 1.5f, 2, 1.0f), end);
    // With two hops, a quarter of the way is the top of the first: the line is at 2 * 0.25 = 0.5
    // and the hop adds its full 1.5.
    const Vector3 firstTop = Interpolation::Jump(start, end, 1.5f, 2, 0.25f);
    EXPECT_FLOAT_EQ(firstTop.x, 1.0f);
    EXPECT_FLOAT_EQ(firstTop.y, 0.5f + 1.5f);
    // Halfway is the touchdown between the hops, so only the line's height is left: 2 * 0.5 = 1.
    const Vector3 landing = Interpolation::Jump(start, end, 1.5f, 2, 0.5f);
    EXPECT_FLOAT_EQ(landing.y, 1.0f);
}

TEST(TweenInterpolationTest, PunchSwingsOutThenBackPastTheStartAndSettles) {
    const Vector3 punch{0.3f, 0.3f, 0};
    // Four legs: out to the punch, back to -elasticity * 2/3 of it, out to 1/3, home.
    EXPECT_FLOAT_EQ(Interpolation::PunchOffset(punch, 4, 0.5f, 0.25f).x, 0.3f);
    // With elasticity 0.5 this is -0.5 * 2/3 * 0.3 = -0.1; the next leg reaches 1/3 * 0.3 = 0.1 on
    // the other side.
    EXPECT_FLOAT_EQ(Interpolation::PunchOffset(punch, 4, 0.5f, 0.5f).x, -0.1f);
    EXPECT_FLOAT_EQ(Interpolation::PunchOffset(punch, 4, 0.5f, 0.75f).x, 0.1f);
    EXPECT_EQ(Interpolation::PunchOffset(punch, 4, 0.5f, 1.0f), Vector3{});
    EXPECT_EQ(Interpolation::PunchOffset(punch, 4, 0.5f, 0.0f), Vector3{});
}

}  // namespace
}  // namespace rg::platform
