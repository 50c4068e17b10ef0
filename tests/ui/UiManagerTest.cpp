// The operations that cross screens, on a canvas with the overlays built as the game builds
// them: the exit question, the barrier under a real finger, the loading banner, the home and
// in-level switch and the level label.
#include "ScreenTestSupport.h"

#include "core/Strings.h"
#include "level/LevelManager.h"
#include "ui/ScreenOverlays.h"
#include "ui/UiManager.h"

#include "platform/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace rg {
namespace {

using platform::Button;
using platform::GameObject;
using platform::testing::WorldTouches;
using rg::testing::ButtonLabelled;
using rg::testing::TapOn;
using rg::testing::UiScene;
using Calls = std::vector<std::string>;

// Checks what the manager does to screens it does not own, by calling it and then reading the
// overlay objects, a list of recorded calls or the captured log. Taps go through the scene's input
// at a screen position, so whatever lies on top there decides who answers. The members build on
// one another in declaration order, and the constructor body hands the overlays to the manager
// once both exist. Tests that need a home page, a revival offer or a level label create it and set
// the manager's pointer themselves.
class UiManagerTest : public ::testing::Test {
protected:
    UiManagerTest() { overlays.AssignTo(manager); }

    // Gives a manager on its own object with no references set. The fixture's one is filled by
    // AssignTo, while the missing-reference test makes a second and leaves it bare.
    UiManager& MakeManager() { return ui.scene.CreateObject("UiManager").AddComponent<UiManager>(); }

    template <typename T>
    T& Screen(const char* name, bool shown) {
        GameObject& object = ui.scene.CreateObject(name, &ui.canvasObject.transform());
        T& screen = object.AddComponent<T>();
        // Set last, so a screen asked for as hidden already has its component when it goes
        // inactive.
        object.SetActive(shown);
        return screen;
    }

    // Taps the place where Play stands, not the button itself, so a cover over that point takes
    // the touch.
    void TapPlay() { ui.Tap(ui.Screen({0, -600})); }

    // Lasts for the whole test, so expected texts are Chinese unless a test opens a Scope of its
    // own.
    Strings::Scope chinese{Language::Chinese};
    UiScene ui;
    // Must stand before the button, which is given this list and adds its label on each click.
    Calls clicks;
    // A screen's button, made before the overlays so that they cover it.
    Button& play = ui.MakeButton("Play", {0, -600}, {400, 140}, clicks);
    ScreenOverlays overlays = BuildScreenOverlays(ui.scene, ui.canvasObject.transform());
    UiManager& manager = MakeManager();
};

TEST_F(UiManagerTest, ExitQuestionPutsTheSafeChoiceOnTheConfirmButton) {
    Calls calls;
    // The first callback leaves the level and the second stays; the dialog wires them crosswise,
    // exit to its cancel button and cancel to its confirm button.
    manager.ShowConfirmExitLevel([&] { calls.push_back("exit"); }, [&] { calls.push_back("cancel"); });
    Popup& popup = overlays.popup;
    ASSERT_TRUE(popup.gameObject().activeSelf());
    EXPECT_EQ(popup.titleText->text, "退出");
    // The Chinese question has a blank body, a single space, unlike the English one.
    EXPECT_EQ(popup.contentText->text, " ");
    EXPECT_EQ(popup.yesText->text, "Cancel");
    EXPECT_EQ(popup.noText->text, "退出");
    EXPECT_EQ(ButtonLabelled(popup, "Cancel"), popup.confirmButton.Get());
    EXPECT_EQ(ButtonLabelled(popup, "退出"), popup.cancelButton.Get());

    TapOn(ui, *ButtonLabelled(popup, "Cancel"));
    EXPECT_EQ(calls, Calls{"cancel"});
    EXPECT_FALSE(popup.gameObject().activeSelf());

    // The first answer closed the dialog, so it has to be asked again before the other button can
    // be tapped.
    manager.ShowConfirmExitLevel([&] { calls.push_back("exit"); }, [&] { calls.push_back("cancel"); });
    TapOn(ui, *ButtonLabelled(popup, "退出"));
    EXPECT_EQ(calls, (Calls{"cancel", "exit"}));
}

TEST_F(UiManagerTest, TheBarrierSwallowsEveryTouchWhileShownAndTheLastCallWins) {
    // Records the touches that get past the UI to the world.
    WorldTouches world(ui.input);
    manager.ShowBarrier();
    // Shown twice on purpose: the single DisableBarrier below must still hide it, so calls are not
    // counted.
    manager.ShowBarrier();
    TapPlay();
    ui.Tap(ui.Screen({300, 700}));  // over nothing but the barrier
    EXPECT_TRUE(clicks.empty());
    EXPECT_TRUE(world.events.empty()) << "the barrier's touches must not reach the world";

    // Even the dialog under it stays out of reach until the barrier goes.
    Calls calls;
    overlays.popup.ShowConfirmToClose("", "", "OK", [&] { calls.push_back("ok"); });
    TapOn(ui, *overlays.popup.confirmButton);
    EXPECT_TRUE(calls.empty());
    // Closed from code, since its own button cannot be reached under the barrier.
    overlays.popup.Close();

    manager.DisableBarrier();  // one call hides it, however many showed it
    EXPECT_FALSE(overlays.barrier.activeSelf());
    TapPlay();
    ui.Tap(ui.Screen({300, 700}));
    EXPECT_EQ(clicks, Calls{"Play"});
    // Just one Down and Up: the tap on empty space reached the world, the one on Play stopped at
    // the button.
    EXPECT_EQ(world.events, (std::vector<platform::PointerPhase>{platform::PointerPhase::Down,
                                                                 platform::PointerPhase::Up}));
}

TEST_F(UiManagerTest, TheLoadingBannerShowsAndHidesAndItsCloseButtonAnswersAboveTheBarrier) {
    manager.SetStateLoadingBanner(true);
    EXPECT_TRUE(overlays.loadingBanner.panel.activeSelf());
    manager.ShowBarrier();
    // Needed for the tap sound that is looked for in the log below.
    rg::testing::MakeSoundManager(ui.scene);
    platform::ScopedLogCapture log;
    int closed = 0;
    overlays.loadingBanner.closeButton.onClick.AddListener([&] {
        ++closed;
        manager.SetStateLoadingBanner(false);
    });
    TapOn(ui, overlays.loadingBanner.closeButton);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(log->Count("Play sound Tap"), 1);
    EXPECT_FALSE(overlays.loadingBanner.panel.activeSelf());
    // Hiding the banner leaves the barrier as it was; the two are switched separately.
    EXPECT_TRUE(overlays.barrier.activeSelf());
}

// Notes, when the object it sits on comes up, how often a line had been logged by then.
class LogCountWhenShown : public platform::Component {
public:
    // Must be set before the object comes up, because OnEnable uses it unchecked.
    platform::ScopedLogCapture* log = nullptr;
    std::string line;
    // -1 means never shown, which keeps it apart from 0, shown before the line was logged.
    int countWhenShown = -1;
    void OnEnable() override { countWhenShown = (*log)->Count(line); }
};

TEST_F(UiManagerTest, TheRevivalOfferIsAnnouncedBeforeItOpens) {
    Revival& offer = Screen<Revival>("Revival", false);
    manager.revivalPopup = &offer;
    rg::testing::MakeSoundManager(ui.scene);
    platform::ScopedLogCapture log;
    // Added while the offer is still hidden, so OnEnable first runs when ShowRevivePopup opens it.
    auto& watch = offer.gameObject().AddComponent<LogCountWhenShown>();
    watch.log = &log;
    watch.line = "Play sound RevivePopup";
    manager.ShowRevivePopup();
    EXPECT_TRUE(offer.gameObject().activeSelf());
    // A count of 0 here would mean the offer opened before its sound.
    EXPECT_EQ(watch.countWhenShown, 1) << "the sound first, then the offer";
    EXPECT_EQ(log->Count("Play sound RevivePopup"), 1);
}

TEST_F(UiManagerTest, HomeAndInLevelScreensSwitchAndAreNeverShownTogether) {
    manager.homePage = &Screen<Home>("Home", true);
    manager.inGamePopup = &Screen<InGamePopup>("InGame", false);
    GameObject& home = manager.homePage->gameObject();
    GameObject& inGame = manager.inGamePopup->gameObject();

    manager.ChangeHomeToInGame();
    EXPECT_FALSE(home.activeSelf());
    EXPECT_TRUE(inGame.activeSelf());
    manager.ChangeInGameToHome();
    EXPECT_TRUE(home.activeSelf());
    EXPECT_FALSE(inGame.activeSelf());
    // Going home when already there must change nothing, not toggle the screens.
    manager.ChangeInGameToHome();
    EXPECT_TRUE(home.activeSelf());
    EXPECT_FALSE(inGame.activeSelf());
}

TEST_F(UiManagerTest, LevelTextNamesTheCurrentLevelInTheLanguageInUse) {
    platform::Text& label = ui.scene.CreateObject("Level", &ui.canvasObject.transform()).AddComponent<platform::Text>();
    manager.levelText = &label;
    struct Case {
        Language language;
        int level;
        const char* shown;
    };
    for (const Case& c : {Case{Language::Chinese, 7, "关卡 7"}, Case{Language::Chinese, 12, "关卡 12"},
                          Case{Language::English, 12, "Level 12"}, Case{Language::English, 100, "Level 100"}}) {
        Strings::Scope language(c.language);
        LevelManager::Instance().currentLevel = c.level;
        // The label is written only by this call, so language and level are both set before it.
        manager.SetLevelText();
        EXPECT_EQ(label.text, c.shown);
    }
}

TEST_F(UiManagerTest, TheExitQuestionInEnglishAsksWithABodyAndKeepsTheSafeChoiceOnConfirm) {
    // Takes over from the fixture's Chinese until the test ends.
    Strings::Scope english(Language::English);
    Calls calls;
    manager.ShowConfirmExitLevel([&] { calls.push_back("exit"); }, [&] { calls.push_back("cancel"); });
    Popup& popup = overlays.popup;
    EXPECT_EQ(popup.titleText->text, "Exit");
    EXPECT_NE(popup.contentText->text.find("Leave this level?"), std::string::npos);
    EXPECT_EQ(ButtonLabelled(popup, "Cancel"), popup.confirmButton.Get());
    TapOn(ui, *ButtonLabelled(popup, "Exit"));
    EXPECT_EQ(calls, Calls{"exit"});
}

TEST_F(UiManagerTest, AMissingReferenceIsNamedAndSkipped) {
    // Never passed to AssignTo, so each call below meets a null reference, logs it and goes on.
    UiManager& bare = MakeManager();
    platform::ScopedLogCapture log;
    bare.ShowBarrier();
    bare.SetStateLoadingBanner(true);
    // Logs two lines: a missing home page does not stop the check of the in-level screen.
    bare.ChangeHomeToInGame();
    bare.SetLevelText();
    bare.ShowConfirmExitLevel(nullptr, nullptr);
    for (const char* line : {"UiManager.ShowBarrier: barrier is not set",
                             "UiManager.SetStateLoadingBanner: loadingPanel is not set",
                             "UiManager.ChangeHomeToInGame: homePage is not set",
                             "UiManager.ChangeHomeToInGame: inGamePopup is not set",
                             "UiManager.SetLevelText: levelText is not set",
                             "UiManager.ShowConfirmExitLevel: confirmPopup is not set"}) {
        EXPECT_TRUE(log->Contains(line)) << line;
    }
}

}  // namespace
}  // namespace rg
