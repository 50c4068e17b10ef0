// The home screen after a boot to it: play starts the level through a real tap, the shop buttons
// answer with the coming-soon notice, settings opens the panel, and the level label.
#include "LoadingTestSupport.h"

#include "core/PopupMessages.h"

#include <gtest/gtest.h>

namespace rg {
namespace {

using platform::testing::StepSeconds;
using rg::testing::ButtonLabelled;
using rg::testing::TapOn;

class HomeTest : public ::testing::Test, public rg::testing::Boot {
protected:
    void SetUp() override {
        // The saves must be written before the boot, which reads them: the level 4 stored here is
        // the one the label and the started level show.
        Save(SaveKeyName::CurrentLevel, 4);
        Save(SaveKeyName::TutorialShowed, 1);
        BootToEnd();
        // A fatal failure here keeps the test body from running, so no test taps at a home screen
        // that is not up.
        ASSERT_TRUE(Shown(home));
        ASSERT_TRUE(sound.bgMusic->isPlaying());
    }
    // Captures from before the boot, so the exact tap counts in the tests also show that booting
    // plays no tap sound.
    platform::ScopedLogCapture log;
};

TEST_F(HomeTest, PlayStartsTheLevelAndLeavesTheMusicBehind) {
    EXPECT_EQ(home.levelLabel->text, "Level 4");
    TapOn(ui, *home.startLevelButton);

    EXPECT_FALSE(Shown(home));
    EXPECT_TRUE(Shown(inGameObject));
    EXPECT_TRUE(LevelStarted());
    EXPECT_EQ(level.CurrentLevel(), 4);
    EXPECT_EQ(log->Count("Play sound Tap"), 1);
    // The music fades out instead of stopping at once, so it is checked just after the fade has
    // run its length.
    StepSeconds(ui.scene, SoundManager::kMusicFadeSeconds + 0.1);
    EXPECT_FALSE(sound.bgMusic->isPlaying()) << "the music plays on the home screen only";
}

TEST_F(HomeTest, BothShopButtonsAnswerWithTheComingSoonNotice) {
    Popup& popup = overlays.popup;
    for (platform::Button* shop : {home.gunShopButton.Get(), home.skinShopButton.Get()}) {
        SCOPED_TRACE(shop->gameObject().Name());
        // The log keeps growing over both passes and the OK tap may add to it, so each shop tap is
        // measured against a fresh count.
        const int taps = log->Count("Play sound Tap");
        TapOn(ui, *shop);
        ASSERT_TRUE(Shown(popup));
        EXPECT_EQ(popup.titleText->text, "Notice");
        EXPECT_EQ(popup.contentText->text, PopupMessages::ComingSoon);
        EXPECT_FALSE(popup.cancelButton->gameObject().activeSelf());
        EXPECT_EQ(log->Count("Play sound Tap"), taps + 1);
        EXPECT_TRUE(Shown(home)) << "the notice changes nothing else";
        EXPECT_FALSE(LevelStarted());

        platform::Button* ok = ButtonLabelled(popup, "OK");
        ASSERT_NE(ok, nullptr);
        TapOn(ui, *ok);
        // The notice must be gone before the next pass, or the second button could pass on the
        // first one's popup.
        EXPECT_FALSE(Shown(popup));
    }
}

TEST_F(HomeTest, SettingsOpensThePanelOverHomeAndItsCloseButtonHidesIt) {
    TapOn(ui, *home.settingButton);
    ASSERT_TRUE(Shown(settings.panel));
    EXPECT_EQ(log->Count("Play sound Tap"), 1);

    // The panel is modal: a tap where the play button lies under it starts nothing.
    TapOn(ui, *home.startLevelButton);
    EXPECT_FALSE(LevelStarted());
    EXPECT_TRUE(Shown(settings.panel));

    TapOn(ui, settings.closeButton);
    EXPECT_FALSE(Shown(settings.panel));
    EXPECT_TRUE(Shown(home));
    // One sound for opening and one for closing: the tap over the covered play button made none.
    EXPECT_EQ(log->Count("Play sound Tap"), 2);
}

TEST_F(HomeTest, TheLevelLabelFollowsTheLevelToPlay) {
    level.currentLevel = 7;
    // The level is changed directly, with no event sent, and the label has to pick it up within
    // one frame.
    ui.Frame();
    EXPECT_EQ(home.levelLabel->text, "Level 7");
}

}  // namespace
}  // namespace rg
