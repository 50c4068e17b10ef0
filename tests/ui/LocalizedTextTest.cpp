// Labels built from a table key follow the language: a hidden one when it is shown again, a shown
// one at the next frame, and a label with a shadow keeps both copies the same.
#include "core/Strings.h"
#include "ui/HomeLayout.h"

#include "platform/UiTestSupport.h"

#include <gtest/gtest.h>

namespace rg {
namespace {

using namespace home_layout;

TEST(LocalizedText, ShownAndHiddenLabelsFollowASwitchOfLanguage) {
    Strings::Scope chinese(Language::Chinese);
    platform::testing::UiScene ui;
    platform::Transform& canvas = ui.canvasObject.transform();
    platform::GameObject& shown = Stretched(ui.scene, "Shown", canvas);
    platform::Text& title =
        AddShadowedLabel(ui.scene, shown, TextKey{"pause.title"}, 80, {1, 1, 1, 1}, {0, 0, 0, 1}, 4);
    platform::Text& shadow = *shown.transform().GetChild(0)->gameObject().GetComponent<platform::Text>();
    platform::GameObject& hidden = Stretched(ui.scene, "Hidden", canvas);
    platform::Text& hint = AddLabel(hidden, TextKey{"revival.hint"}, 40, {1, 1, 1, 1});
    hidden.SetActive(false);
    ui.Frame();
    EXPECT_EQ(title.text, "暂停");
    EXPECT_EQ(shadow.text, "暂停");

    Strings::Use(Language::English);
    ui.Frame();
    EXPECT_EQ(title.text, "PAUSED");
    EXPECT_EQ(shadow.text, "PAUSED");
    hidden.SetActive(true);
    EXPECT_EQ(hint.text, "Watch a video to repair the train") << "right when it shows, before its first frame";
}

}  // namespace
}  // namespace rg
