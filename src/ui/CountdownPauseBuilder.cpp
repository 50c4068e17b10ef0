/*
 * Assembles the countdown screen from nested nodes, then hands the number's label and the badge
 * group to a CountdownPause on the root. The sprites are registered before the images that name
 * them, and the root is switched off once everything is wired.
 */
#include "ui/CountdownPauseBuilder.h"

#include "ui/HomeLayout.h"
#include "ui/InGamePopupSprites.h"
#include "ui/UiStyle.h"

namespace rg {

using namespace home_layout;
using platform::Color;
using platform::GameObject;

CountdownPause& BuildCountdownPause(platform::Scene& scene, platform::Transform& canvas) {
    InGamePopupSprites::Register();
    GameObject& screen = Stretched(scene, "CountdownPause", canvas);
    // No sprite, just a dim colour; it is the one image here that takes touches.
    AddImage(screen, nullptr, {0, 0, 0, 0.3f}, true);

    GameObject& group = Placed(scene, "Badge", screen.transform(), {0.5f, 0.5f}, {360, 360}, {0, 80});
    GameObject& burst = Placed(scene, "Burst", group.transform(), {0.5f, 0.5f}, {640, 640});
    AddImage(burst, InGamePopupSprites::CountdownBurst, Color::Hex(0xFFE38A, 0.7f));
    GameObject& badge = Stretched(scene, "Face", group.transform());
    AddImage(badge, InGamePopupSprites::CountdownBadge, {1, 1, 1, 1});
    GameObject& number = Placed(scene, "Number", group.transform(), {0.5f, 0.5f}, {300, 260}, {0, 6});
    platform::Text& label = AddLabel(number, "3", 230, Color::Hex(0x7A4A0E));

    GameObject& caption = Placed(scene, "Caption", screen.transform(), {0.5f, 0.5f}, {800, 100}, {0, -190});
    AddShadowedLabel(scene, caption, TextKey{"countdown.ready"}, 72, UiStyle::BannerLabel, {0, 0, 0, 0.35f}, 6);

    CountdownPause& countdown = screen.AddComponent<CountdownPause>();
    countdown.textMesh = &label;
    // The group holds burst, badge and number, so they scale together, while the caption hangs
    // from the screen and stays still.
    countdown.popNode = &group.transform();
    screen.SetActive(false);
    return countdown;
}

}  // namespace rg
