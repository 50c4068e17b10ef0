/*
 * Assembles the pause screen as a tree of scene objects and hands its parts to the Pause component
 * that drives it. Sprites are registered first, then the panel is filled from title to buttons,
 * and the finished screen is switched off. Both buttons come from one helper that scales icon and
 * label from the button's size. Nothing is wired to a click here.
 */
#include "ui/PauseBuilder.h"

#include "progression/AbilityListUIBuilder.h"
#include "ui/HomeLayout.h"
#include "ui/HomeSprites.h"
#include "ui/InGamePopupSprites.h"
#include "ui/UiStyle.h"

namespace rg {

namespace {

using namespace home_layout;
using platform::Button;
using platform::Color;
using platform::GameObject;
using platform::Scene;
using platform::Transform;
using platform::Vector2;

constexpr Vector2 kPanelSize{900, 1180};
constexpr Vector2 kListArea{780, 520};
constexpr Color kTitleFace = Color::Hex(0x5C6BC0);
constexpr Color kListBack = Color::Hex(0xF1F2F6);

// A pill button with an icon left of its label.
Button& AddPillButton(Scene& scene, Transform& parent, const char* name, Color face, Vector2 size, float y,
                      const char* icon, const char* labelKey, float labelSize) {
    GameObject& object = Placed(scene, name, parent, {0.5f, 0.5f}, size, {0, y});
    AddImage(object, "PillButton", face, true);
    Button& button = object.AddComponent<Button>();
    // The pill's lip takes the bottom tenth, so the contents sit a little above the centre.
    const float lift = size.y * 0.06f;
    // Sizes follow the pill: at 600 by 170 the lift is 10.2, the icon is 85 square and centred 192
    // left of the middle, and the label is 396 wide and centred 48 right. The icon then ends at
    // -149.5, just where the label's box begins at -150, so widening either makes them overlap.
    GameObject& iconObject = Placed(scene, "Icon", object.transform(), {0.5f, 0.5f}, {size.y * 0.5f, size.y * 0.5f},
                                    {-size.x * 0.32f, lift});
    AddImage(iconObject, icon, UiStyle::ButtonLabel);
    GameObject& text = Placed(scene, "Label", object.transform(), {0.5f, 0.5f}, {size.x * 0.66f, size.y * 0.7f},
                              {size.x * 0.08f, lift});
    AddShadowedLabel(scene, text, TextKey{labelKey}, labelSize, UiStyle::ButtonLabel, {0, 0, 0, 0.18f}, 5);
    return button;
}

}  // namespace

PauseScreen BuildPause(Scene& scene, Transform& canvas) {
    HomeSprites::Register();
    InGamePopupSprites::Register();
    GameObject& screen = Stretched(scene, "PausePopup", canvas);
    // This image fills the screen and is the one that catches touches beside the buttons, so they
    // do not reach the level below.
    AddImage(screen, nullptr, UiStyle::Backdrop, true);

    GameObject& panel = Placed(scene, "Panel", screen.transform(), {0.5f, 0.5f}, kPanelSize, {0, -20});
    AddImage(panel, "Panel", UiStyle::Panel);

    GameObject& ribbon = Placed(scene, "Title", panel.transform(), {0.5f, 1}, {720, 180}, {0, 10});
    AddImage(ribbon, HomeSprites::Ribbon, kTitleFace);
    GameObject& title = Placed(scene, "Label", ribbon.transform(), {0.5f, 0.5f}, {520, 120}, {0, 22});
    AddShadowedLabel(scene, title, TextKey{"pause.title"}, 88, UiStyle::ButtonLabel, {0, 0, 0, 0.2f}, 6);

    GameObject& heading = Placed(scene, "AbilitiesHeading", panel.transform(), {0.5f, 0.5f}, {700, 70}, {0, 360});
    AddLabel(heading, TextKey{"pause.abilities"}, UiStyle::BodySize + 4, UiStyle::InkSoft);

    // The area spans -200 to 320 around the panel's centre, between the heading, which starts at
    // 325, and the continue button, whose top is at -215.
    GameObject& listBack = Placed(scene, "AbilityArea", panel.transform(), {0.5f, 0.5f}, kListArea, {0, 60});
    AddImage(listBack, "RoundedRect", kListBack);
    // The list gets 760 by 500, twenty less each way than the area behind it.
    AbilityListUI& list = BuildAbilityListUI(scene, listBack.transform(), {kListArea.x - 20, kListArea.y - 20});

    Button& resume = AddPillButton(scene, panel.transform(), "ContinueButton", UiStyle::ConfirmFace, {600, 170},
                                   -300, "Play", "pause.continue", 76);
    // At 140 high it spans -535 to -395, ten below the continue button and 55 above the panel's
    // lower edge at -590.
    Button& exit = AddPillButton(scene, panel.transform(), "ExitLevelButton", UiStyle::CancelFace, {600, 140},
                                 -465, InGamePopupSprites::ExitDoor, "pause.exit", 60);

    Pause& pause = screen.AddComponent<Pause>();
    pause.abilityListUi = &list;
    pause.continueButton = &resume;
    pause.exitLevelButton = &exit;
    screen.SetActive(false);
    // The result holds references to objects that live in the scene, so it must not be used after
    // they are destroyed.
    return {pause, list, resume, exit};
}

}  // namespace rg
