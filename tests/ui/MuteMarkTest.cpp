// The M key's mute shows as a mark that goes with the unmute and never takes a touch.

#include "InGameTestSupport.h"

#include "ui/MuteMark.h"

#include <gtest/gtest.h>

namespace rg::testing {
namespace {

TEST(MuteMarkTest, FollowsTheMasterMuteAndLetsTouchesThrough) {
    HudScene s;
    MuteMark& mark = BuildMuteMark(s.ui.scene, s.canvas);
    s.EnterLevel();
    s.ui.Frame();
    platform::GameObject& picture = *mark.mark.Get();
    EXPECT_FALSE(picture.activeInHierarchy());

    s.audio.SetMasterMute(true);
    s.ui.Frame();
    EXPECT_TRUE(picture.activeInHierarchy());
    for (const platform::Image* image : picture.GetComponentsInChildren<platform::Image>()) {
        EXPECT_FALSE(image->raycastTarget) << image->gameObject().Name();
    }

    s.audio.SetMasterMute(false);
    s.ui.Frame();
    EXPECT_FALSE(picture.activeInHierarchy());
}

}  // namespace
}  // namespace rg::testing
