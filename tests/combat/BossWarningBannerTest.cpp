// The boss warning: hidden until the level flow shows it, then a band that opens and carries its
// title, and never a touch barrier (the joystick under it must keep working).

#include "combat/BossWarningBanner.h"

#include "platform/render/DrawList.h"
#include "platform/render/TextMetrics.h"

#include "platform/UiTestSupport.h"

#include <gtest/gtest.h>
#include "core/Strings.h"

namespace rg {
namespace {

using platform::DrawList;
using platform::TextMetrics;

TEST(BossWarningBanner, OpensWithItsTitleWhenShownAndLetsTouchesThrough) {
    Strings::Scope english(Language::English);
    platform::testing::UiScene ui;
    platform::GameObject& banner = BossWarningBanner::Build(ui.scene, ui.canvasObject.transform(), 420);
    EXPECT_FALSE(banner.activeSelf());
    EXPECT_FALSE(banner.GetComponent<BossWarningBanner>()->raycastTarget);

    banner.SetActive(true);
    TextMetrics metrics;
    DrawList opening;
    ui.canvas.DrawLayer(opening, metrics);
    EXPECT_GT(opening.TriangleCount(), 0u);
    EXPECT_TRUE(opening.Texts().empty()) << "the title shows once the band is open";

    platform::testing::StepSeconds(ui.scene, 0.3);
    DrawList open;
    ui.canvas.DrawLayer(open, metrics);
    ASSERT_FALSE(open.Texts().empty());
    bool titled = false;
    for (const auto& run : open.Texts()) titled = titled || run.text == "WARNING";
    EXPECT_TRUE(titled);
    EXPECT_GT(open.TriangleCount(), opening.TriangleCount());
}

}  // namespace
}  // namespace rg
