// The look of the overlays as drawn: the dialog's texts and buttons inside its panel in both
// forms, its backdrop keeping touches from the screens below, the banner's spinner turning
// while the game is frozen.
#include "ScreenTestSupport.h"

#include "core/PopupMessages.h"
#include "core/Strings.h"
#include "ui/ScreenOverlays.h"
#include "ui/UiManager.h"

#include "platform/render/DrawList.h"
#include "platform/render/TextMetrics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace rg {
namespace {

using platform::DrawList;
using platform::GameObject;
using platform::Rect;
using platform::RectTransform;
using platform::TextMetrics;
using rg::testing::CenterOf;
using rg::testing::UiScene;

// Edges that touch count as inside, so a widget flush with the panel's border still passes. Screen
// y runs down, which makes Bottom the larger y.
bool Inside(const Rect& inner, const Rect& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.Right() <= outer.Right() &&
           inner.Bottom() <= outer.Bottom();
}

class ScreenOverlaysTest : public ::testing::Test {
protected:
    Rect ScreenRectOf(const platform::Component& c) { return RectTransform::Of(c.gameObject()).ScreenRect(); }
    Rect PanelRect() { return RectTransform::Of(popup().transform().Find("Panel")->gameObject()).ScreenRect(); }
    Popup& popup() { return overlays.popup; }

    // What the canvas draws this frame: its text runs with their extents on the screen.
    struct DrawnText {
        std::string text;
        Rect bounds;
    };
    // A run carries no rectangle of its own, so one is built from its position, taken as the left
    // end at mid-height, and its measured width. A run of size 40 at y 100 gets bounds from 80 to
    // 120.
    std::vector<DrawnText> DrawTexts() {
        DrawList list;
        ui.canvas.DrawLayer(list, metrics);
        std::vector<DrawnText> out;
        for (const platform::TextRun& run : list.Texts()) {
            const float width = metrics.Width(run.text, run.size);
            out.push_back({run.text, {run.position.x, run.position.y - run.size / 2, width, run.size}});
        }
        return out;
    }

    // Stands first among the members so that Chinese is already in force when the overlays below
    // are built, and stays so until they are gone.
    Strings::Scope chinese{Language::Chinese};
    UiScene ui;
    TextMetrics metrics;
    std::vector<std::string> clicks;
    // Must follow ui, since members are initialised in the order they are declared and this one
    // builds into ui's scene.
    ScreenOverlays overlays = BuildScreenOverlays(ui.scene, ui.canvasObject.transform());
};

TEST_F(ScreenOverlaysTest, TheDialogDrawsEveryTextAndButtonInsideItsPanelInBothForms) {
    popup().ShowConfirmWithAction("退出", Strings::Get(PopupMessages::ComingSoon), "Cancel", "退出", nullptr,
                                  nullptr);
    ui.Frame();
    // Measured once and reused for the second form below, so both forms are held to the same
    // rectangle.
    const Rect panel = PanelRect();
    const Rect confirm = ScreenRectOf(*popup().confirmButton), cancel = ScreenRectOf(*popup().cancelButton);
    EXPECT_TRUE(Inside(confirm, panel));
    EXPECT_TRUE(Inside(cancel, panel));
    EXPECT_LT(cancel.Right(), confirm.x) << "back out on the left, go on on the right, apart";

    std::vector<std::string> seen;
    for (const auto& drawn : DrawTexts()) {
        seen.push_back(drawn.text);
        EXPECT_TRUE(Inside(drawn.bounds, panel)) << "'" << drawn.text << "' spills out of the panel";
    }
    for (const char* expected : {"退出", "Cancel", "Coming Soon!!!"}) {
        EXPECT_NE(std::find(seen.begin(), seen.end(), expected), seen.end()) << expected << " is not drawn";
    }

    // Called while the first form is still open: the same popup has to switch from two buttons to
    // one without being closed in between.
    popup().ShowConfirmToClose("", Strings::Get(PopupMessages::HaveNotVideoAds), "OK", nullptr);
    ui.Frame();
    EXPECT_NEAR(CenterOf(popup().confirmButton->gameObject()).x, panel.Center().x, 0.5f)
        << "the lone button is centred";
    for (const auto& drawn : DrawTexts()) {
        EXPECT_TRUE(Inside(drawn.bounds, panel)) << "'" << drawn.text << "' spills out of the panel";
        EXPECT_NE(drawn.text, "退出") << "the hidden cancel button is not drawn";
    }
}

TEST_F(ScreenOverlaysTest, TheBackdropKeepsTouchesBesideThePanelFromTheScreensBelow) {
    // Built after the overlays yet moved under them, as a screen of the scene would be.
    platform::Button& below = ui.MakeButton("Below", {0, -800}, {300, 120}, clicks);
    // Later siblings lie on top, so first place puts the button under the popup. Without this it
    // would cover the backdrop and take the second tap itself.
    below.transform().SetAsFirstSibling();
    ui.Tap(ui.Screen({0, -800}));
    // Proves that the button takes a touch at this point while the popup is closed. Otherwise the
    // unchanged count after the second tap could come from a tap that missed.
    ASSERT_EQ(clicks.size(), 1u);

    popup().ShowConfirmToClose("", "", "OK", nullptr);
    ui.Tap(ui.Screen({0, -800}));
    EXPECT_EQ(clicks.size(), 1u);
    EXPECT_TRUE(popup().gameObject().activeSelf()) << "a touch beside the panel does not close it";
}

TEST_F(ScreenOverlaysTest, TheBannersSpinnerTurnsWhileTheGameIsFrozen) {
    GameObject& panel = overlays.loadingBanner.panel;
    panel.SetActive(true);
    // Time is frozen before the first frame, so whatever turn is measured cannot come from game
    // time.
    ui.scene.time().SetTimeScale(0);
    ui.Frame();
    platform::Transform* spinner = panel.transform().Find("Spinner");
    ASSERT_NE(spinner, nullptr);
    const float before = spinner->LocalEulerAngles().z;
    // Clockwise means a falling z. The run is kept to 12 frames because a spinner that came round
    // a full turn would make a plain less-than meaningless.
    for (int i = 0; i < 12; ++i) ui.Frame();
    EXPECT_LT(spinner->LocalEulerAngles().z, before) << "it turns clockwise on real time";
}

}  // namespace
}  // namespace rg
