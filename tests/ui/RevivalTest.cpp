// The revival offer on real time while the game is frozen: half a second of rest, then the number
// from 5 to 0 with its ticks while the ring empties, and the lose layout with the game running
// again; declining at once; a video that cannot be shown letting the countdown go on.
#include "WinPopupTestSupport.h"

#include <gtest/gtest.h>

namespace rg {
namespace {

using platform::testing::StepSeconds;
using rg::testing::TapOn;

class RevivalTest : public ::testing::Test, public rg::testing::ResultScreens {
protected:
    void SetUp() override {
        BootAt(3);
        EndLevelWith(12, false);
        // As the train's break does it.
        ui.scene.time().SetTimeScale(0);
        manager.ShowRevivePopup();
    }
    int Normal() { return log->Count("Play sound CountdownNormal"); }
    int Last() { return log->Count("Play sound CountdownLast"); }
    float Ring() const { return revival.circleFill->fillAmount; }

    platform::ScopedLogCapture log;
};

TEST_F(RevivalTest, TheNumberFallsFromFiveToZeroOnRealTimeThenTheLoseLayoutOpens) {
    ASSERT_TRUE(Shown(revival));
    EXPECT_EQ(log->Count("Play sound RevivePopup"), 1);
    StepSeconds(ui.scene, 0.45);
    EXPECT_EQ(revival.timeFillText->text, "5");
    EXPECT_EQ(Ring(), 1.0f) << "half a second of rest first";

    StepSeconds(ui.scene, 0.05 + 2.6);
    EXPECT_EQ(revival.timeFillText->text, "2");
    EXPECT_NEAR(Ring(), 1 - 2.6f / 5, 0.02f);
    EXPECT_EQ(Normal(), 3) << "5 to 4, 4 to 3, 3 to 2";
    EXPECT_EQ(Last(), 0);
    EXPECT_EQ(ui.scene.time().TimeScale(), 0.0f) << "the game stays frozen meanwhile";

    StepSeconds(ui.scene, 2.4 + 0.05);
    EXPECT_EQ(Normal(), 4);
    EXPECT_EQ(Last(), 1);
    EXPECT_EQ(revival.timeFillText->text, "0");
    EXPECT_EQ(Ring(), 0.0f);
    EXPECT_FALSE(Shown(revival));
    ASSERT_TRUE(Shown(popup));
    EXPECT_TRUE(popup.replayButton->gameObject().activeSelf()) << "the lose layout";
    EXPECT_EQ(ui.scene.time().TimeScale(), 1.0f);
    EXPECT_EQ(game().CurrentCoin(), kStartCoins + 12);

    StepSeconds(ui.scene, 1);
    EXPECT_EQ(Normal(), 4);
    EXPECT_EQ(Last(), 1);
}

TEST_F(RevivalTest, AFailedVideoResumesTheRingWhereItStopped) {
    StepSeconds(ui.scene, 0.5 + 1.6);
    const float ring = Ring();
    TapOn(ui, *revival.watchAdsButton);
    EXPECT_TRUE(log->Contains("Ads CheckAndShowVideoReward"));
    EXPECT_TRUE(Shown(revival));
    EXPECT_FALSE(game().isReviveShown);
    EXPECT_LT(Ring(), ring);
    EXPECT_GT(Ring(), ring - 0.02f) << "from where it stopped, not from the start";
    StepSeconds(ui.scene, 0.5);
    EXPECT_LT(Ring(), ring - 0.08f) << "and it goes on";

    // The offer still ends when its time is up.
    StepSeconds(ui.scene, 5 - 1.6 - 0.5);
    EXPECT_FALSE(Shown(revival));
    EXPECT_TRUE(Shown(popup));
}

TEST_F(RevivalTest, DecliningLosesAtOnce) {
    StepSeconds(ui.scene, 1);
    TapOn(ui, *revival.closeButton);
    EXPECT_EQ(log->Count("Play sound Tap"), 1);
    EXPECT_FALSE(Shown(revival));
    EXPECT_TRUE(Shown(popup));
    EXPECT_EQ(ui.scene.time().TimeScale(), 1.0f);
    EXPECT_FALSE(ui.scene.tweens().IsTweening(TweenID::RevivalFillTime));
    const int ticks = Normal();
    StepSeconds(ui.scene, 5);
    EXPECT_EQ(Normal(), ticks);
    EXPECT_EQ(Last(), 0);
}

}  // namespace
}  // namespace rg
