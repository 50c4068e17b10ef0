// The resume countdown: one number per real second with its sound while the game stays frozen,
// then play again.

#include "InGameTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace rg::testing {
namespace {

// One row of the count. The length of `numbers` is also how many real seconds the countdown lasts,
// so a maximum of 0 still shows "0" for one second.
struct CountCase {
    int maxCountdown;
    std::vector<std::string> numbers;  // shown at 0 s, 1 s, 2 s ...
    std::vector<std::string> sounds;
};

class CountdownPauseTest : public ::testing::TestWithParam<CountCase> {
protected:
    HudScene s;
    // An alias into `s`, which must stay declared first so that it exists when the reference is
    // bound.
    CountdownPause& countdown = s.countdown;

    std::string Shown() const { return countdown.textMesh.Get()->text; }
    bool Counting() const { return countdown.gameObject().activeSelf(); }
};

TEST_P(CountdownPauseTest, OneNumberEachRealSecondWithItsSoundThenPlayResumes) {
    const CountCase& c = GetParam();
    countdown.maxCountdown = c.maxCountdown;
    countdown.Show();
    EXPECT_EQ(s.TimeScale(), 0);
    ASSERT_TRUE(Counting());

    for (std::size_t i = 0; i < c.numbers.size(); ++i) {
        SCOPED_TRACE("second " + std::to_string(i));
        EXPECT_EQ(Shown(), c.numbers[i]);
        // The sound comes with its number, not at the end of the second: one is already recorded
        // at 0 s.
        EXPECT_EQ(s.Sounds().size(), i + 1);
        // Just before the next second nothing has changed, and the game is still frozen.
        s.StepReal(0.95);
        EXPECT_EQ(Shown(), c.numbers[i]);
        EXPECT_TRUE(Counting());
        EXPECT_EQ(s.TimeScale(), 0);
        s.StepReal(0.05);
    }
    EXPECT_FALSE(Counting());
    EXPECT_EQ(s.TimeScale(), 1);
    EXPECT_EQ(s.Sounds(), c.sounds);
}

// The last sound belongs to counting down to 1, not to the number itself: a count that starts at 1
// plays the normal sound.
INSTANTIATE_TEST_SUITE_P(Counts, CountdownPauseTest,
                         ::testing::Values(CountCase{3, {"3", "2", "1"}, {"CountdownNormal", "CountdownNormal", "CountdownLast"}},
                                           CountCase{2, {"2", "1"}, {"CountdownNormal", "CountdownLast"}},
                                           CountCase{1, {"1"}, {"CountdownNormal"}},
                                           CountCase{0, {"0"}, {"CountdownNormal"}}));

TEST(CountdownPauseRevival, ARevivalCountsThreeTwoOneAndPlaysAfterThreeRealSeconds) {
    HudScene s;
    // The revival offer froze the game; its success starts the countdown.
    s.ui.scene.time().SetTimeScale(0);
    s.countdown.Show();
    const double start = s.RealTime();
    std::vector<std::string> seen{s.countdown.textMesh.Get()->text};
    // The 5 s limit ends the loop if the countdown never hides. With time scale 0, only a count on
    // real time can get through it.
    while (s.countdown.gameObject().activeSelf() && s.RealTime() - start < 5) {
        s.ui.Frame();
        if (s.countdown.textMesh.Get()->text != seen.back()) seen.push_back(s.countdown.textMesh.Get()->text);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"3", "2", "1"}));
    // The end is noticed only between frames, hence the tolerance of two frames.
    EXPECT_NEAR(s.RealTime() - start, 3.0, 2 * kFrame);
    EXPECT_EQ(s.TimeScale(), 1);
}

TEST(CountdownPauseRestart, ShowingAgainStartsTheCountOverWithoutASecondEnding) {
    HudScene s;
    s.countdown.Show();
    s.StepReal(1.5);
    ASSERT_EQ(s.countdown.textMesh.Get()->text, "2");
    s.countdown.Show();
    EXPECT_EQ(s.countdown.textMesh.Get()->text, "3");
    // The first count would have ended 1.5 s after the restart. Time still frozen at 2.9 s shows
    // that it was dropped and a full 3 s began.
    s.StepReal(2.9);
    EXPECT_EQ(s.TimeScale(), 0);
    s.StepReal(0.2);
    EXPECT_EQ(s.TimeScale(), 1);
    // The first count was cut off at "2", before its last sound, so just the second one plays it.
    EXPECT_EQ(s.Plays(SingleSoundFx::CountdownLast), 1);
}

}  // namespace
}  // namespace rg::testing
