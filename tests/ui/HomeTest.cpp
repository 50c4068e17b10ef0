// The home screen after a boot to it: play starts the level through a real tap, the shop buttons
// answer with the coming-soon notice, settings opens the panel and switches the language, and the
// level and coin labels.
#include "LoadingTestSupport.h"

#include <gtest/gtest.h>
#include "core/GameManager.h"

namespace rg {
namespace {

using platform::testing::StepSeconds;
using rg::testing::ButtonLabelled;
using rg::testing::TapOn;

// Boots the game to the home screen for each test, then taps its buttons and reads back what is
// shown, logged and saved. Boot supplies the scene, the screens and the managers, and SetUp must
// preset the saved values before the first frame runs the load. Sounds are counted as lines in the
// log, and a started level is seen in the level controller's own record.
class HomeTest : public ::testing::Test, public rg::testing::Boot {
protected:
    void SetUp() override {
        // Either value alone would end the load on the home screen instead of in level 1. The 4 is
        // also the number that the level label and the started level are checked against.
        Save(SaveKeyName::CurrentLevel, 4);
        Save(SaveKeyName::TutorialShowed, 1);
        BootToEnd();
        ASSERT_TRUE(Shown(home));
        ASSERT_TRUE(sound.bgMusic->isPlaying());
    }
    // Built after Boot but before SetUp runs, so it holds the lines of the load too. The Tap
    // counts still start from 0, as the load plays no Tap.
    platform::ScopedLogCapture log;
};

TEST_F(HomeTest, PlayStartsTheLevelAndLeavesTheMusicBehind) {
    EXPECT_EQ(home.levelLabel->text, "关卡 4");
    TapOn(ui, *home.startLevelButton);

    EXPECT_FALSE(Shown(home));
    EXPECT_TRUE(Shown(inGameObject));
    EXPECT_TRUE(LevelStarted());
    EXPECT_EQ(level.CurrentLevel(), 4);
    EXPECT_EQ(log->Count("Play sound Tap"), 1);
    StepSeconds(ui.scene, SoundManager::kMusicFadeSeconds + 0.1);
    EXPECT_FALSE(sound.bgMusic->isPlaying()) << "the music plays on the home screen only";
}

TEST_F(HomeTest, BothShopButtonsAnswerWithTheComingSoonNotice) {
    Popup& popup = overlays.popup;
    for (platform::Button* shop : {home.gunShopButton.Get(), home.skinShopButton.Get()}) {
        SCOPED_TRACE(shop->gameObject().Name());
        // Read again on each round, because the taps of the round before stay in the log.
        const int taps = log->Count("Play sound Tap");
        TapOn(ui, *shop);
        ASSERT_TRUE(Shown(popup));
        EXPECT_EQ(popup.titleText->text, "Notice");
        EXPECT_EQ(popup.contentText->text, "Coming Soon!!!\nThank you and please try again!");
        EXPECT_FALSE(popup.cancelButton->gameObject().activeSelf());
        EXPECT_EQ(log->Count("Play sound Tap"), taps + 1);
        EXPECT_TRUE(Shown(home)) << "the notice changes nothing else";
        EXPECT_FALSE(LevelStarted());

        platform::Button* ok = ButtonLabelled(popup, "OK");
        ASSERT_NE(ok, nullptr);
        TapOn(ui, *ok);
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
    EXPECT_EQ(log->Count("Play sound Tap"), 2);
}

TEST_F(HomeTest, TheLevelLabelFollowsTheLevelToPlay) {
    // Written straight to the field with no event sent, so the label has to pick up the new number
    // by itself within one frame.
    level.currentLevel = 7;
    ui.Frame();
    EXPECT_EQ(home.levelLabel->text, "关卡 7");
}

TEST_F(HomeTest, TheCoinLabelShowsTheBalance) {
    GameManager& game = GameManager::Instance();
    game.SetCurrentCoin(120);
    ui.Frame();
    EXPECT_EQ(home.coinLabel->text, "120<sprite=0>");
    game.SetCurrentCoin(95);
    ui.Frame();
    EXPECT_EQ(home.coinLabel->text, "95<sprite=0>");
}

TEST_F(HomeTest, TheLanguageButtonSwitchesEveryShownTextAndSavesTheChoice) {
    TapOn(ui, *home.settingButton);
    // The first text found under the panel is its title. The same object is read again after the
    // switch, so the label has to change in place.
    platform::Text& title = *settings.panel.GetComponentInChildren<platform::Text>();
    EXPECT_EQ(title.text, "设置");
    EXPECT_EQ(settings.language.valueText->text, "中文");

    TapOn(ui, *settings.language.myButton);
    ui.Frame();
    EXPECT_EQ(Strings::Current(), Language::English);
    EXPECT_EQ(GamePrefs::GetString(Strings::kLanguageKey), "en");
    EXPECT_EQ(title.text, "Settings");
    EXPECT_EQ(settings.language.valueText->text, "English");
    EXPECT_EQ(home.levelLabel->text, "Level 4") << "the screen under the panel follows too";
    // One Tap for the settings button and one for the language button.
    EXPECT_EQ(log->Count("Play sound Tap"), 2);

    TapOn(ui, *settings.language.myButton);
    ui.Frame();
    EXPECT_EQ(GamePrefs::GetString(Strings::kLanguageKey), "zh");
    EXPECT_EQ(home.levelLabel->text, "关卡 4");
}

}  // namespace
}  // namespace rg
