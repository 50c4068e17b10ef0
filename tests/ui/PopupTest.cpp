// The dialog built as the game shows it, driven by taps: its texts, which callback each button
// runs in both forms, handlers replaced by every show, and the order sound, callback, close.
#include "ScreenTestSupport.h"

#include "ui/Popup.h"
#include "ui/ScreenOverlays.h"

#include "platform/Log.h"
#include "platform/tween/TweenManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace rg {
namespace {

using platform::Button;
using rg::testing::ButtonLabelled;
using rg::testing::TapOn;
using rg::testing::UiScene;
using Calls = std::vector<std::string>;

// The dialog is built from the scene, so ui must stay declared before popup. No sound manager is
// made here; the tests that count taps create their own. Callbacks write to calls, which shows
// both which of them ran and in what order.
class PopupTest : public ::testing::Test {
protected:
    bool Shown() const { return popup.gameObject().activeSelf(); }
    const std::string& Title() const { return popup.titleText->text; }

    // Taps the shown button labelled `label`; fails the test when there is none.
    void Tap(const char* label) {
        // The lookup finds only buttons that are shown, so a hidden button counts as missing. A
        // failed ASSERT leaves this helper, not the calling test.
        Button* button = ButtonLabelled(popup, label);
        ASSERT_NE(button, nullptr) << "no shown button reads '" << label << "'";
        TapOn(ui, *button);
    }

    UiScene ui;
    Popup& popup = BuildPopup(ui.scene, ui.canvasObject.transform());
    Calls calls;
};

TEST_F(PopupTest, NoticeShowsItsTextsWithOneButtonAndNoticeWhenUntitled) {
    struct Case {
        const char* title;
        const char* shown;
    };
    // An empty title is replaced by Notice, while Shop passes through unchanged.
    for (const Case& c : {Case{"", "Notice"}, Case{"Shop", "Shop"}}) {
        popup.ShowConfirmToClose(c.title, "Coming soon", "OK", nullptr);
        EXPECT_TRUE(Shown());
        EXPECT_EQ(Title(), c.shown);
        EXPECT_EQ(popup.contentText->text, "Coming soon");
        EXPECT_EQ(popup.yesText->text, "OK");
        EXPECT_TRUE(popup.confirmButton->gameObject().activeSelf());
        EXPECT_FALSE(popup.cancelButton->gameObject().activeSelf());
        // Closing between the cases makes the next Shown check depend on the next show, not on a
        // dialog left open.
        popup.Close();
    }
    popup.ShowConfirmWithAction("", "Sure?", "Yes", "No", nullptr, nullptr);
    EXPECT_EQ(Title(), "Notice") << "the question falls back to the same title";
}

TEST_F(PopupTest, EachQuestionButtonRunsItsOwnCallbackWhileTheDialogIsStillShownThenCloses) {
    for (const char* label : {"Yes", "No"}) {
        calls.clear();
        // Each callback records whether the dialog is up at the moment it runs. One string thus
        // checks the choice of callback and the order: tapping Yes must give "yes while shown",
        // and closing first would give "yes after close".
        popup.ShowConfirmWithAction("Leave?", "Progress is lost", "Yes", "No",
                                    [&] { calls.push_back(Shown() ? "yes while shown" : "yes after close"); },
                                    [&] { calls.push_back(Shown() ? "no while shown" : "no after close"); });
        EXPECT_TRUE(popup.cancelButton->gameObject().activeSelf());
        Tap(label);
        // The std::string makes this a comparison of text; two char pointers would be compared by
        // address.
        const std::string expected = std::string(label == std::string("Yes") ? "yes" : "no") + " while shown";
        // Comparing the whole list also catches the other button's callback running, or the right
        // one running twice.
        EXPECT_EQ(calls, Calls{expected}) << label;
        EXPECT_FALSE(Shown()) << label;
    }
}

TEST_F(PopupTest, NoticeAfterAQuestionKeepsTheOldNoLabelAndRunsOnlyTheNoticeCallback) {
    popup.ShowConfirmWithAction("Leave?", "", "Stay", "Leave", [&] { calls.push_back("stay"); },
                                [&] { calls.push_back("leave"); });
    // This second show must replace the confirm button's handler. If it only added one, the tap on
    // OK would record "stay" as well as "ok".
    popup.ShowConfirmToClose("Oops", "No video", "OK", [&] { calls.push_back("ok"); });

    EXPECT_EQ(popup.noText->text, "Leave") << "the notice leaves the cancel label as it was";
    EXPECT_EQ(ButtonLabelled(popup, "Leave"), nullptr) << "the cancel button is hidden";
    Tap("OK");
    EXPECT_EQ(calls, Calls{"ok"});
    EXPECT_FALSE(Shown());
}

TEST_F(PopupTest, ACallbackThatOpensTheDialogAgainIsClosedAfterItAndTheNewHandlersStay) {
    // The order under test is: the click runs this callback, the callback shows the second
    // question and swaps the handlers, and then the first click's Close hides the dialog. The
    // second question is therefore set up but not visible.
    popup.ShowConfirmToClose("First", "", "OK", [&] {
        calls.push_back("first");
        popup.ShowConfirmWithAction("Second", "", "Again", "Never", [&] { calls.push_back("again"); },
                                    [&] { calls.push_back("never"); });
    });
    Tap("OK");
    EXPECT_EQ(calls, Calls{"first"}) << "the handlers added during the click do not run in it";
    EXPECT_FALSE(Shown()) << "the Close that follows the callback hides the reopened dialog";
    EXPECT_EQ(Title(), "Second");

    // The object is switched on directly because another show call would replace the very handlers
    // being checked.
    popup.gameObject().SetActive(true);
    Tap("Never");
    EXPECT_EQ(calls, (Calls{"first", "never"}));
}

TEST_F(PopupTest, EveryClickPlaysTapBeforeItsCallback) {
    rg::testing::MakeSoundManager(ui.scene);
    platform::ScopedLogCapture log;
    std::vector<int> tapsHeard;  // taps played when each callback ran
    // The count is taken inside the callback, so it tells which came first. With the sound before
    // the callback the three clicks note 1, 2, 3; with the sound after it they would note 0, 1, 2.
    auto note = [&] { tapsHeard.push_back(log->Count("Play sound Tap")); };
    for (const char* label : {"Yes", "No"}) {
        popup.ShowConfirmWithAction("", "", "Yes", "No", note, note);
        Tap(label);
    }
    popup.ShowConfirmToClose("", "", "OK", note);
    Tap("OK");
    EXPECT_EQ(tapsHeard, (std::vector<int>{1, 2, 3}));
    // The total rules out a second Tap played after a callback, which the notes alone would miss
    // for the last click.
    EXPECT_EQ(log->Count("Play sound Tap"), 3);
}

TEST_F(PopupTest, AbsentCallbacksAreSkippedAndTheClickStillCloses) {
    popup.ShowConfirmToClose("", "", "OK", nullptr);
    Tap("OK");
    EXPECT_FALSE(Shown());

    for (const char* label : {"Yes", "No"}) {
        // The question is shown again for each label because the tap before it closed the dialog.
        popup.ShowConfirmWithAction("", "", "Yes", "No", nullptr, nullptr);
        Tap(label);
        EXPECT_FALSE(Shown()) << label;
    }
}

TEST_F(PopupTest, ShowsAndHidesAtOnceWithoutAnimationAndCloseRunsNothing) {
    ui.Frame();
    // Tweens may already be running in the scene, so the counts are compared with this baseline
    // and not with zero.
    const int idle = ui.scene.tweens().ActiveCount();
    popup.ShowConfirmWithAction("", "", "Yes", "No", [&] { calls.push_back("yes"); },
                                [&] { calls.push_back("no"); });
    EXPECT_TRUE(Shown());
    EXPECT_EQ(ui.scene.tweens().ActiveCount(), idle) << "no opening timer";
    popup.Close();
    EXPECT_FALSE(Shown());
    EXPECT_EQ(ui.scene.tweens().ActiveCount(), idle) << "no closing timer";
    // One more frame gives anything put off by Close the chance to run before the callbacks are
    // checked.
    ui.Frame();
    EXPECT_TRUE(calls.empty());
}

TEST_F(PopupTest, TheOptionalCloseButtonHidesTheDialogAtOnceThroughItsOwnClose) {
    // A close cross in the panel's corner, set before the dialog first starts.
    platform::Transform* panel = popup.transform().Find("Panel");
    ASSERT_NE(panel, nullptr);
    Button& cross = ui.MakeImage("Cross", *panel, {380, 280}, {80, 80}).gameObject().AddComponent<Button>();
    // The cross is wired when the dialog starts, so this must be set before the first frame with
    // the dialog shown; the reference alone does not make the button work.
    popup.closeButton = &cross;
    popup.ShowConfirmToClose("", "", "OK", [&] { calls.push_back("ok"); });
    ui.Frame();  // the dialog starts and wires the cross

    rg::testing::MakeSoundManager(ui.scene);
    platform::ScopedLogCapture log;
    TapOn(ui, cross);
    EXPECT_FALSE(Shown()) << "the dialog's Close hides it at once, without the base's close timer";
    // The cross is not an answer to the dialog: it closes without running the OK callback, though
    // it still plays Tap like the other buttons.
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(log->Count("Play sound Tap"), 1);
}

TEST_F(PopupTest, AMissingReferenceIsNamedAndTheRestOfTheShowStillHappens) {
    platform::ScopedLogCapture log;
    // Both references are cleared before the first show, so the dialog's start-up has to cope with
    // the gap as well as the show itself.
    popup.cancelButton.Reset();
    popup.noText.Reset();
    popup.ShowConfirmWithAction("", "", "Yes", "No", nullptr, nullptr);
    EXPECT_TRUE(Shown());
    EXPECT_EQ(Title(), "Notice");
    EXPECT_TRUE(log->Contains("Popup on 'ConfirmPopup': cancelButton is not set"));
    EXPECT_TRUE(log->Contains("Popup on 'ConfirmPopup': noText is not set"));
    // The confirm button kept its references, so it must still be wired and close the dialog
    // despite the two missing ones.
    Tap("Yes");
    EXPECT_FALSE(Shown());
}

}  // namespace
}  // namespace rg
