/*
 * Builds the home screen and the settings panel as trees of placed nodes and connects their
 * widgets to the Home, SoundToggle and LanguageSwitch components. Small local helpers make the
 * repeated pieces: icon buttons, the play button, switch rows and the language row. Both builders
 * register the sprites first, since later steps look them up by name, and switch their root off at
 * the end. Within a button only the face takes touches; icons and labels let them pass.
 */
#include "ui/HomeBuilder.h"

#include "ui/HomeLayout.h"
#include "ui/HomeSprites.h"
#include "ui/UiSound.h"
#include "ui/UiStyle.h"

#include "platform/ui/SpriteLibrary.h"

namespace rg {

namespace {

using namespace home_layout;
using platform::Button;
using platform::Color;
using platform::GameObject;
using platform::Scene;
using platform::Transform;
using platform::Vector2;

constexpr Color kTitleFace = Color::Hex(0xEF6F6C);
// The music and vibration badges in the settings panel repeat this colour and the next as
// literals, so changing these constants leaves the badges as they are.
constexpr Color kSkinFace = Color::Hex(0x8E7DBE);
constexpr Color kGunFace = Color::Hex(0xF4A261);

// A button face with an icon above a label, or an icon alone when there is no label.
Button& AddIconButton(Scene& scene, Transform& parent, const char* name, const char* face, Color faceColor,
                      Vector2 anchor, Vector2 size, Vector2 offset, const char* icon, float iconSize,
                      const char* labelKey, float labelSize) {
    GameObject& object = Placed(scene, name, parent, anchor, size, offset);
    AddImage(object, face, faceColor, true);
    Button& button = object.AddComponent<Button>();
    // A null labelKey selects the icon-only form. With a label, a 220 high button and a 110 icon
    // put the icon 26.4 above the centre, spanning 81.4 to 191.4 from the bottom. A size 46 label
    // gets a box 59.8 high centred 44 up, ending at 73.9, so the two stay clear of each other.
    if (labelKey) {
        GameObject& iconObject = Placed(scene, "Icon", object.transform(), {0.5f, 0.5f}, {iconSize, iconSize},
                                        {0, size.y * 0.12f});
        AddImage(iconObject, icon, UiStyle::ButtonLabel);
        GameObject& text = Placed(scene, "Label", object.transform(), {0.5f, 0}, {size.x, labelSize * 1.3f},
                                  {0, size.y * 0.2f});
        AddLabel(text, TextKey{labelKey}, labelSize, UiStyle::ButtonLabel);
    } else {
        // Here labelSize is not used, which is why the settings button can pass 0.
        GameObject& iconObject = Placed(scene, "Icon", object.transform(), {0.5f, 0.5f}, {iconSize, iconSize});
        AddImage(iconObject, icon, UiStyle::BannerLabel);
    }
    return button;
}

Button& AddPlayButton(Scene& scene, Transform& parent) {
    const Vector2 size{640, 220};
    GameObject& object = Placed(scene, "PlayButton", parent, {0.5f, 0.5f}, size, {0, -420});
    AddImage(object, "PillButton", UiStyle::ConfirmFace, true);
    Button& button = object.AddComponent<Button>();
    // The pill's lip takes the bottom tenth, so the contents sit a little above the centre.
    GameObject& icon = Placed(scene, "Icon", object.transform(), {0.5f, 0.5f}, {96, 96}, {-150, 12});
    AddImage(icon, "Play", UiStyle::ButtonLabel);
    GameObject& label = Placed(scene, "Label", object.transform(), {0.5f, 0.5f}, {360, 120}, {50, 12});
    AddShadowedLabel(scene, label, TextKey{"home.play"}, 100, UiStyle::ButtonLabel, {0, 0, 0, 0.18f}, 6);
    return button;
}

// The row is 720 wide and laid out from both ends: the badge touches the left edge, the label runs
// from 150 to 470 and the switch from 520 to 720. A longer label has 50 units before it meets the
// switch.
SoundToggle& AddSwitchRow(Scene& scene, Transform& panel, const char* name, const char* labelKey,
                          const char* icon, Color iconFace, float y, SoundToggleType type) {
    GameObject& row = Placed(scene, name, panel, {0.5f, 0.5f}, {720, 140}, {0, y});
    GameObject& badge = Placed(scene, "Badge", row.transform(), {0, 0.5f}, {112, 112}, {56, 0});
    AddImage(badge, "Circle", iconFace);
    AddImage(Placed(scene, "Icon", badge.transform(), {0.5f, 0.5f}, {70, 70}), icon, UiStyle::ButtonLabel);
    GameObject& label = Placed(scene, "Label", row.transform(), {0, 0.5f}, {320, 100}, {150, 0}, {0, 0.5f});
    AddLabel(label, TextKey{labelKey}, 56, UiStyle::Ink, platform::TextAlign::Left);

    // The switch: its track takes the click; two empty spots mark where the knob sits.
    const Vector2 trackSize{200, 100};
    GameObject& track = Placed(scene, "Switch", row.transform(), {1, 0.5f}, trackSize, {-trackSize.x / 2, 0});
    // The track is the only part of the switch that takes touches, so a finger on the knob still
    // presses the track's button.
    platform::Image& bg = AddImage(track, HomeSprites::SwitchOn, {1, 1, 1, 1}, true);
    Button& button = track.AddComponent<Button>();
    // The spots have no image; only their transforms are used. A knob 84 wide centred 50 from the
    // middle ends 92 out, 8 short of the track's edge at 100.
    GameObject& off = Placed(scene, "OffSpot", track.transform(), {0.5f, 0.5f}, {10, 10}, {-50, 4});
    GameObject& on = Placed(scene, "OnSpot", track.transform(), {0.5f, 0.5f}, {10, 10}, {50, 4});
    // The knob starts on the on spot, matching the on sprite given to the track above.
    GameObject& knob = Placed(scene, "Handle", track.transform(), {0.5f, 0.5f}, {84, 84}, {50, 4});
    AddImage(knob, HomeSprites::SwitchKnob, {1, 1, 1, 1});

    SoundToggle& toggle = row.AddComponent<SoundToggle>();
    toggle.bg = &bg;
    // Off comes first and on second, here and in the sprite pair below; the two pairs must keep
    // the same order.
    toggle.onOffTrans = {&off.transform(), &on.transform()};
    toggle.handleObj = &knob.transform();
    // Find looks the sprites up by name, so HomeSprites::Register must have run before this;
    // BuildSettingsPanel calls it first.
    toggle.onOffSprite = {platform::SpriteLibrary::Find(HomeSprites::SwitchOff),
                          platform::SpriteLibrary::Find(HomeSprites::SwitchOn)};
    toggle.soundToggleType = type;
    toggle.myButton = &button;
    return toggle;
}

// The language row: a badge, the "Language" label and a pill that names the language in use.
LanguageSwitch& AddLanguageRow(Scene& scene, Transform& panel, float y) {
    // Same 720 grid as the switch rows, but the pill is 80 wider than a switch and the label 80
    // narrower, so the gap between them stays 50 (390 to 440).
    GameObject& row = Placed(scene, "LanguageRow", panel, {0.5f, 0.5f}, {720, 140}, {0, y});
    GameObject& badge = Placed(scene, "Badge", row.transform(), {0, 0.5f}, {112, 112}, {56, 0});
    AddImage(badge, "Circle", Color::Hex(0x2A9D8F));
    GameObject& glyph = Placed(scene, "Icon", badge.transform(), {0.5f, 0.5f}, {90, 90});
    // A literal rather than a TextKey, so the badge looks the same in every language.
    AddLabel(glyph, "A文", 44, UiStyle::ButtonLabel);
    GameObject& label = Placed(scene, "Label", row.transform(), {0, 0.5f}, {240, 100}, {150, 0}, {0, 0.5f});
    AddLabel(label, TextKey{"settings.language"}, 56, UiStyle::Ink, platform::TextAlign::Left);

    const Vector2 pillSize{280, 100};
    GameObject& pill = Placed(scene, "Switch", row.transform(), {1, 0.5f}, pillSize, {-pillSize.x / 2, 0});
    AddImage(pill, "PillButton", Color::Hex(0x2A9D8F), true);
    Button& button = pill.AddComponent<Button>();
    // The box leaves 15 units free at each end of the pill. The text starts empty and is handed to
    // the LanguageSwitch below through valueText.
    GameObject& value = Placed(scene, "Value", pill.transform(), {0.5f, 0.5f}, {pillSize.x - 30, 80}, {0, 6});
    platform::Text& valueText = AddLabel(value, "", 48, UiStyle::ButtonLabel);

    LanguageSwitch& languageSwitch = row.AddComponent<LanguageSwitch>();
    languageSwitch.myButton = &button;
    languageSwitch.valueText = &valueText;
    return languageSwitch;
}

}  // namespace

Home& BuildHome(Scene& scene, Transform& canvas) {
    HomeSprites::Register();
    // Lives until the function returns, so it spans the creation of every node as well as the
    // final switch-off.
    Scene::Assembly assembly(scene);
    GameObject& root = Stretched(scene, "Home", canvas);
    Home& home = root.AddComponent<Home>();

    // Shades that keep the title and the buttons readable over any world; they take no touches.
    GameObject& topShade = Placed(scene, "TopShade", root.transform(), {0.5f, 1}, {1080, 700}, {0, -350});
    // Turns the shared scrim upside down for the top edge. The pivot is in the middle, so the half
    // turn leaves the rectangle where it was placed.
    topShade.transform().SetLocalEulerAngles({0, 0, 180});
    AddImage(topShade, HomeSprites::Scrim, Color::Hex(0x2B2D42, 0.45f));
    GameObject& bottomShade = Placed(scene, "BottomShade", root.transform(), {0.5f, 0}, {1080, 900}, {0, 450});
    AddImage(bottomShade, HomeSprites::Scrim, Color::Hex(0x2B2D42, 0.55f));

    GameObject& ribbon = Placed(scene, "TitleRibbon", root.transform(), {0.5f, 1}, {900, 230}, {0, -330});
    AddImage(ribbon, HomeSprites::Ribbon, kTitleFace);
    GameObject& title = Placed(scene, "Title", ribbon.transform(), {0.5f, 0.5f}, {760, 170}, {0, 24});
    // A drop of 8 sets the shadow 3.2 to the right and 8 below the face.
    AddShadowedLabel(scene, title, TextKey{"game.title"}, 124, UiStyle::ButtonLabel, {0, 0, 0, 0.25f}, 8);

    // The ribbon ends 445 below the top edge and this pill starts at 472, which leaves 27 between
    // them.
    GameObject& levelPill = Placed(scene, "LevelPill", root.transform(), {0.5f, 1}, {380, 96}, {0, -520});
    AddImage(levelPill, "Capsule", UiStyle::Banner);
    GameObject& levelText = Stretched(scene, "LevelText", levelPill.transform());
    // Left empty because Home writes the level when it refreshes its labels; the coin label's zero
    // is replaced the same way.
    home.levelLabel = &AddLabel(levelText, "", 56, UiStyle::BannerLabel);

    // The coin balance, top left, opposite the settings button.
    GameObject& coinPill = Placed(scene, "CoinPill", root.transform(), {0, 1}, {300, 104}, {190, -110});
    AddImage(coinPill, "Capsule", UiStyle::Banner);
    GameObject& coinText = Placed(scene, "CoinText", coinPill.transform(), {0.5f, 0.5f}, {260, 90});
    home.coinLabel = &AddLabel(coinText, "0<sprite=0>", 56, UiStyle::BannerLabel);

    // Centred 110 below the top like the coin pill, and both keep 40 units from their side of the
    // screen.
    home.settingButton = &AddIconButton(scene, root.transform(), "SettingButton", "Circle", UiStyle::Banner, {1, 1},
                                        {140, 140}, {-110, -110}, HomeSprites::Gear, 92, nullptr, 0);
    home.startLevelButton = &AddPlayButton(scene, root.transform());
    // The shop buttons are 300 wide and centred 180 either side of the middle, so 60 units
    // separate them; their tops lie 80 below the play button.
    home.gunShopButton = &AddIconButton(scene, root.transform(), "GunShopButton", "RoundedRect", kGunFace,
                                        {0.5f, 0.5f}, {300, 220}, {-180, -720}, HomeSprites::Gun, 110, "home.guns", 46);
    home.skinShopButton = &AddIconButton(scene, root.transform(), "SkinShopButton", "RoundedRect", kSkinFace,
                                         {0.5f, 0.5f}, {300, 220}, {180, -720}, HomeSprites::Skin, 110, "home.skins",
                                         46);

    root.SetActive(false);
    return home;
}

SettingsPanel BuildSettingsPanel(Scene& scene, Transform& canvas) {
    HomeSprites::Register();
    Scene::Assembly assembly(scene);
    GameObject& root = Stretched(scene, "SettingPopup", canvas);
    // Modal: a touch beside the panel lands on the backdrop.
    AddImage(Stretched(scene, "Backdrop", root.transform()), nullptr, UiStyle::Backdrop, true);

    GameObject& panel = Placed(scene, "Panel", root.transform(), {0.5f, 0.5f}, {860, 1060});
    AddImage(panel, "Panel", UiStyle::Panel, true);
    GameObject& title = Placed(scene, "Title", panel.transform(), {0.5f, 1}, {700, 110}, {0, -115});
    AddLabel(title, TextKey{"settings.title"}, UiStyle::TitleSize + 8, UiStyle::Ink);
    AddImage(Placed(scene, "Divider", panel.transform(), {0.5f, 1}, {140, 10}, {0, -190}), "Capsule",
             UiStyle::Accent);

    // Rows are 140 high and step down by 170 (210, 40, -130, -300), leaving 30 between them. The
    // last one ends at -370 in a panel that reaches -530, so one more row at this step would end
    // at -540 and need a taller panel.
    SoundToggle& music = AddSwitchRow(scene, panel.transform(), "MusicRow", "settings.music", HomeSprites::Music,
                                      Color::Hex(0x8E7DBE), 210, SoundToggleType::BgMusicValue);
    SoundToggle& soundFx = AddSwitchRow(scene, panel.transform(), "SoundRow", "settings.sound", HomeSprites::Sound,
                                        Color::Hex(0x3A86FF), 40, SoundToggleType::SoundFxValue);
    SoundToggle& vibrate = AddSwitchRow(scene, panel.transform(), "VibrateRow", "settings.vibration",
                                        HomeSprites::Vibrate, Color::Hex(0xF4A261), -130,
                                        SoundToggleType::VibrateValue);
    LanguageSwitch& language = AddLanguageRow(scene, panel.transform(), -300);

    // Centred 30 inside the corner but 120 across, so it sticks out 30 beyond the panel's top and
    // right edges.
    GameObject& close = Placed(scene, "CloseButton", panel.transform(), {1, 1}, {120, 120}, {-30, -30});
    AddImage(close, "Circle", UiStyle::CancelFace, true);
    AddImage(Placed(scene, "Cross", close.transform(), {0.5f, 0.5f}, {54, 54}), "Cross", UiStyle::ButtonLabel);
    Button& closeButton = close.AddComponent<Button>();
    // The click handler holds this Ref and tests it when clicked, so it does not depend on the
    // root still existing.
    platform::Ref<GameObject> panelRef(&root);
    closeButton.onClick.AddListener([panelRef] {
        UiSound::PlayTap();
        if (GameObject* shown = panelRef.Get()) shown->SetActive(false);
    });

    root.SetActive(false);
    // Filled by position. The three toggles share a type, so swapping them would still compile;
    // keep the order of the struct's fields. The result holds references and owns nothing, so it
    // is valid only while the panel's objects exist.
    return {root, music, soundFx, vibrate, language, closeButton};
}

}  // namespace rg
