// Escape acts on the topmost thing shown, as a finger on its back-out button: the dialog's safe
// button, the settings panel's close button, continue on the pause screen, the pause button in a
// level, and on the home screen the exit question, whose leave button quits the game.

#include "InGameTestSupport.h"

#include <gtest/gtest.h>

namespace rg::testing {
namespace {

class BackKeyTest : public ::testing::Test {
protected:
    bool Paused() const { return s.pause.screen.gameObject().activeSelf(); }
    bool Counting() const { return s.countdown.gameObject().activeSelf(); }
    bool Asking() const { return s.overlays.popup.gameObject().activeSelf(); }
    bool SettingsShown() const { return s.settings.panel.activeSelf(); }

    HudScene s;
};

TEST_F(BackKeyTest, InALevelItPausesContinuesAndCancelsTheExitQuestion) {
    s.EnterLevel();
    s.PressEscape();
    ASSERT_TRUE(Paused());
    EXPECT_EQ(s.TimeScale(), 0);
    EXPECT_EQ(s.Plays(SingleSoundFx::Tap), 1);

    s.PressEscape();
    EXPECT_FALSE(Paused());
    ASSERT_TRUE(Counting());
    EXPECT_EQ(s.Plays(SingleSoundFx::Tap), 2);

    // The countdown wants no answer: Escape does nothing until play is back.
    s.PressEscape();
    EXPECT_TRUE(Counting());
    EXPECT_FALSE(Paused());
    EXPECT_EQ(s.Plays(SingleSoundFx::Tap), 2);
    s.StepReal(3.1);
    ASSERT_EQ(s.TimeScale(), 1);

    // On the exit question Escape is its Cancel: back to the pause screen, still in the level.
    s.PressEscape();
    ASSERT_TRUE(Paused());
    TapOn(s.ui, s.pause.exitButton);
    ASSERT_TRUE(Asking());
    s.PressEscape();
    EXPECT_FALSE(Asking());
    EXPECT_TRUE(Paused());
    EXPECT_TRUE(s.hud.screen.gameObject().activeSelf());
    EXPECT_FALSE(s.log->Contains("Ads CheckAndShowInterstitial ExitGame"));
    EXPECT_EQ(s.quits, 0);
}

TEST_F(BackKeyTest, OnTheHomeScreenItAsksTheExitQuestionWhoseLeaveButtonQuits) {
    s.manager.ChangeInGameToHome();
    s.PressEscape();
    ASSERT_TRUE(Asking());
    EXPECT_EQ(s.overlays.popup.titleText.Get()->text, "退出");
    EXPECT_EQ(s.overlays.popup.yesText.Get()->text, "Cancel");
    EXPECT_EQ(s.overlays.popup.noText.Get()->text, "退出");

    // Escape again is Cancel.
    s.PressEscape();
    EXPECT_FALSE(Asking());
    EXPECT_EQ(s.quits, 0);

    // The gamepad's path: the same function.
    EXPECT_TRUE(BackKey::Press(s.scene()));
    s.ui.Frame();
    ASSERT_TRUE(Asking());
    TapOn(s.ui, *s.overlays.popup.cancelButton.Get());
    EXPECT_FALSE(Asking());
    EXPECT_EQ(s.quits, 1);
}

TEST_F(BackKeyTest, ThePanelOverTheHomeScreenClosesFirst) {
    s.manager.ChangeInGameToHome();
    // The settings panel.
    TapOn(s.ui, *s.home.settingButton.Get());
    ASSERT_TRUE(SettingsShown());
    s.PressEscape();
    EXPECT_FALSE(SettingsShown());
    EXPECT_FALSE(Asking());

    // A notice: Escape is its OK.
    TapOn(s.ui, *s.home.gunShopButton.Get());
    ASSERT_TRUE(Asking());
    s.PressEscape();
    EXPECT_FALSE(Asking());
    EXPECT_EQ(s.quits, 0);
}

TEST_F(BackKeyTest, ScreensThatCoverEverythingTakeEscapeAndDoNothing) {
    struct Case {
        const char* name;
        platform::GameObject& cover;
    };
    s.EnterLevel();
    for (const Case& c : {Case{"loading screen", s.loading.gameObject()}, Case{"barrier", s.overlays.barrier}}) {
        SCOPED_TRACE(c.name);
        c.cover.SetActive(true);
        EXPECT_FALSE(BackKey::Press(s.scene()));
        s.PressEscape();
        EXPECT_FALSE(Paused());
        EXPECT_EQ(s.TimeScale(), 1);
        c.cover.SetActive(false);
    }
    s.manager.ChangeInGameToHome();
    s.loading.gameObject().SetActive(true);
    s.PressEscape();
    EXPECT_FALSE(Asking());
}

}  // namespace
}  // namespace rg::testing
