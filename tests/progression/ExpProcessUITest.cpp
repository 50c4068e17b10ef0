// The experience bar on its own: its label, its fill and the fill tween a level-up cuts short.

#include "ExpTestScene.h"

#include <gtest/gtest.h>

namespace rg::testing {
namespace {

// The tests drive the bar directly, with a fresh ExpTestScene for each: ResetFill sets the level
// and the span, UpdateFill asks for a share of that span, and Step runs the frames in which the
// fill moves.
TEST(ExpProcessUI, ResetWritesTheLevelAndEmptiesTheBar) {
    ExpTestScene s;
    s.bar->UpdateFill(7);
    s.Step(0.2);
    s.bar->ResetFill(12, 40);
    EXPECT_EQ(s.bar->levelText->text, "Lv.12");
    EXPECT_EQ(s.bar->expToPassLevel, 40);
    EXPECT_FLOAT_EQ(s.bar->expFillImg->fillAmount, 0);
}

TEST(ExpProcessUI, FillsLinearlyToTheShareOfTheSpanInATenthOfASecond) {
    ExpTestScene s;
    s.bar->ResetFill(2, 20);
    s.bar->UpdateFill(10);
    s.Step(0.05);
    // Half of the 0.1 s tween towards 10 / 20 = 0.5 gives about 0.25; the wide bounds leave room
    // for a frame more or less.
    const float halfway = s.bar->expFillImg->fillAmount;
    EXPECT_GT(halfway, 0.15f);
    EXPECT_LT(halfway, 0.35f);
    s.Step(0.1);
    EXPECT_FLOAT_EQ(s.bar->expFillImg->fillAmount, 0.5f);
}

TEST(ExpProcessUI, AResetStopsAFillStillRunning) {
    ExpTestScene s;
    s.bar->ResetFill(2, 20);
    s.bar->UpdateFill(18);
    s.bar->ResetFill(3, 25);
    // Longer than a whole fill, so a surviving tween would show here as 18 / 20 = 0.9.
    s.Step(0.3);
    EXPECT_FLOAT_EQ(s.bar->expFillImg->fillAmount, 0);
    EXPECT_EQ(s.bar->levelText->text, "Lv.3");
}

TEST(ExpProcessUI, ASpanOfNothingReadsFullInsteadOfDividingByZero) {
    ExpTestScene s;
    s.bar->ResetFill(5, 0);
    s.bar->UpdateFill(3);
    s.Step(0.2);
    EXPECT_FLOAT_EQ(s.bar->expFillImg->fillAmount, 1);
}

}  // namespace
}  // namespace rg::testing
