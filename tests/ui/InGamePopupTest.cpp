// The in-level screen: the counters follow the game state, the pause button freezes the game and
// opens the pause screen, and the icon's slide stays frozen through the countdown.

#include "InGameTestSupport.h"

#include "core/TweenID.h"

#include <gtest/gtest.h>

namespace rg::testing {
namespace {

// Starts each test inside a level and checks the counters, the icon's punch and the progress icon.
// Two clocks matter: game time, which a pause stops, and real time, which runs on under it. The
// pause test goes from the pause button through the pause screen and the three-second countdown
// back to play.
class InGamePopupTest : public ::testing::Test {
protected:
    InGamePopupTest() { s.EnterLevel(); }

    HudScene s;
    InGamePopup& hud = s.hud.screen;
    bool Paused() const { return s.pause.screen.gameObject().activeSelf(); }
    bool Counting() const { return s.countdown.gameObject().activeSelf(); }
};

TEST_F(InGamePopupTest, TheCountersShowEveryWriteOfTheCoinsAndTheEggs) {
    s.game.SetCurrentCoin(1234567);
    s.game.SetCurrentEgg(0);
    // No frame is stepped between the write and this check, so the counter has to change within
    // the setter's call.
    EXPECT_EQ(s.hud.coins.displayText.Get()->text, "1234567");
    EXPECT_EQ(s.hud.eggs.displayText.Get()->text, "0");
    s.game.SetCurrentEgg(12);
    EXPECT_EQ(s.hud.eggs.displayText.Get()->text, "12");
    EXPECT_EQ(s.hud.coins.displayText.Get()->text, "1234567");
}

TEST_F(InGamePopupTest, APunchOfTheIconSettlesBackToItsScaleEvenWhenRepeated) {
    platform::Transform& icon = *s.hud.coins.icon.Get();
    s.hud.coins.PunchScale();
    s.ui.Frame();
    s.ui.Frame();
    EXPECT_NE(icon.LocalScale().x, 1.0f);
    // The second punch starts while the first still has the icon off its scale. If it took that
    // scale as the one to return to, the icon would not settle at 1.
    s.hud.coins.PunchScale();
    platform::testing::StepSeconds(s.scene(), 0.2);
    EXPECT_FLOAT_EQ(icon.LocalScale().x, 1.0f);
    EXPECT_FLOAT_EQ(icon.LocalScale().y, 1.0f);
}

TEST_F(InGamePopupTest, PausingFreezesTheIconsSlideWhileTheCountdownAdvancesEachRealSecond) {
    TrainProcessUi& bar = s.hud.progress;
    platform::Transform& icon = *bar.train.Get();
    bar.Setup(3);
    bar.MoveToNextCheckpoint(1, 10.0f);
    platform::testing::StepSeconds(s.scene(), 1.0);

    // The tap's own frames still ride; from the click on the icon stands.
    TapOn(s.ui, s.hud.pauseButton);
    s.ui.Frame();
    const float before = icon.Position().x;
    EXPECT_EQ(s.TimeScale(), 0);
    EXPECT_TRUE(Paused());
    EXPECT_EQ(s.Plays(SingleSoundFx::Tap), 1);
    // StepReal watches the real clock, so it ends although the time scale is 0.
    s.StepReal(2.0);
    EXPECT_FLOAT_EQ(icon.Position().x, before);

    TapOn(s.ui, s.pause.continueButton);
    EXPECT_FALSE(Paused());
    ASSERT_TRUE(Counting());
    EXPECT_TRUE(s.log->Contains("Ads CheckAndShowInterstitial ContinueGame"));
    // Each pass checks its number at the start of a second, then steps that second: after 3 x 1.0
    // s the countdown is gone and time runs again.
    for (const char* number : {"3", "2", "1"}) {
        SCOPED_TRACE(number);
        EXPECT_EQ(s.countdown.textMesh.Get()->text, number);
        EXPECT_EQ(s.TimeScale(), 0);
        EXPECT_FLOAT_EQ(icon.Position().x, before);
        s.StepReal(1.0);
    }
    EXPECT_FALSE(Counting());
    EXPECT_EQ(s.TimeScale(), 1);
    platform::testing::StepSeconds(s.scene(), 1.0);
    EXPECT_GT(std::abs(icon.Position().x - before), 1e-3f);
}

}  // namespace
}  // namespace rg::testing
