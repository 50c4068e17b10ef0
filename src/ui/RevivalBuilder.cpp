/*
 * Assembles the revival offer and fills in the references that the Revival component works
 * through: the ring image, the number and the two buttons. Siblings are created from back to
 * front, so the backdrop comes first and the glow, track and fill of the ring stack in that order.
 * The countdown itself is left to the component.
 */
#include "ui/RevivalBuilder.h"

#include "ui/HomeLayout.h"
#include "ui/UiStyle.h"
#include "ui/WinPopupSprites.h"

#include "platform/ui/Button.h"

#include <string>

namespace rg {

namespace {

using namespace home_layout;
using platform::Color;
using platform::GameObject;

constexpr Color kBackdrop = Color::Hex(0x16182B, 0.82f);
constexpr Color kTrack = Color::Hex(0xE4E6EF);
constexpr Color kShadow{0, 0, 0, 0.2f};

}  // namespace

Revival& BuildRevival(platform::Scene& scene, platform::Transform& canvas, int delayLoseTime) {
    WinPopupSprites::Register();
    platform::Scene::Assembly assembly(scene);
    GameObject& root = Stretched(scene, "RevivalPopup", canvas);
    Revival& revival = root.AddComponent<Revival>();
    // The same value also becomes the first text in the ring, so the number agrees with the
    // countdown's length before any tick; with the default both are 5.
    revival.delayLoseTime = delayLoseTime;

    // Modal: the frozen level under it takes no touch.
    AddImage(Stretched(scene, "Backdrop", root.transform()), nullptr, kBackdrop, true);

    // The panel spans -420 to 620 around the screen's centre, which leaves room for the close link
    // below it.
    GameObject& panel = Placed(scene, "Panel", root.transform(), {0.5f, 0.5f}, {860, 1040}, {0, 100});
    AddImage(panel, "Panel", UiStyle::Panel, true);
    AddLabel(Placed(scene, "Title", panel.transform(), {0.5f, 1}, {760, 120}, {0, -110}), TextKey{"revival.title"}, 84,
             UiStyle::Ink);
    AddImage(Placed(scene, "Divider", panel.transform(), {0.5f, 1}, {140, 10}, {0, -180}), "Capsule",
             UiStyle::Accent);

    // The ring: a soft glow, the grey track, the emptying ring and the seconds at its centre.
    GameObject& ring = Placed(scene, "Ring", panel.transform(), {0.5f, 0.5f}, {440, 440}, {0, 80});
    // Thirty units wider than the ring on each side, so its faint tint shows around the track.
    AddImage(Placed(scene, "Glow", ring.transform(), {0.5f, 0.5f}, {500, 500}), "Circle",
             Color{UiStyle::ConfirmFace.r, UiStyle::ConfirmFace.g, UiStyle::ConfirmFace.b, 0.12f});
    AddImage(Stretched(scene, "Track", ring.transform()), WinPopupSprites::Ring, kTrack);
    // The fill uses the same sprite and the same stretched rectangle as the track, so it covers
    // the track exactly and uncovers the grey as it empties.
    platform::Image& fill = AddImage(Stretched(scene, "Fill", ring.transform()), WinPopupSprites::Ring,
                                     UiStyle::ConfirmFace);
    // The filled arc starts at the top and runs clockwise: at a fill amount of 0.75 it reaches
    // from twelve o'clock round to nine, and the track shows in the last quarter.
    fill.fillMethod = platform::Image::FillMethod::Radial360;
    fill.fillOrigin360 = platform::Image::Origin360::Top;
    fill.fillClockwise = true;
    revival.circleFill = &fill;
    AddImage(Placed(scene, "Heart", ring.transform(), {0.5f, 0.5f}, {90, 80}, {0, 110}), "Heart", UiStyle::CancelFace);
    GameObject& seconds = Placed(scene, "Seconds", ring.transform(), {0.5f, 0.5f}, {300, 200}, {0, -20});
    revival.timeFillText = &AddLabel(seconds, std::to_string(delayLoseTime).c_str(), 190, UiStyle::Ink);

    // The hint's box spans -250 to -180, forty units below the ring's lower edge at -140.
    AddLabel(Placed(scene, "Hint", panel.transform(), {0.5f, 0.5f}, {760, 70}, {0, -215}),
             TextKey{"revival.hint"}, 42, UiStyle::InkSoft);

    GameObject& watch = Placed(scene, "WatchAdsButton", panel.transform(), {0.5f, 0}, {600, 180}, {0, 150});
    AddImage(watch, "PillButton", UiStyle::ConfirmFace, true);
    revival.watchAdsButton = &watch.AddComponent<platform::Button>();
    AddImage(Placed(scene, "VideoIcon", watch.transform(), {0.5f, 0.5f}, {110, 110}, {-170, 12}),
             WinPopupSprites::VideoBadge, UiStyle::ButtonLabel);
    AddShadowedLabel(scene, Placed(scene, "Label", watch.transform(), {0.5f, 0.5f}, {360, 120}, {50, 12}),
                     TextKey{"revival.watch"}, 80, UiStyle::ButtonLabel, kShadow, 5);

    // A child of the root and not of the panel: its box spans -615 to -505, 85 units under the
    // panel's lower edge.
    GameObject& close = Placed(scene, "CloseButton", root.transform(), {0.5f, 0.5f}, {460, 110}, {0, -560});
    // Fully transparent, yet it takes touches, which makes the whole 460 by 110 box pressable and
    // not just the words.
    AddImage(close, nullptr, {1, 1, 1, 0}, true);
    AddLabel(Stretched(scene, "Label", close.transform()), TextKey{"result.no_thanks"}, 54, Color::Hex(0xFFF4DC, 0.8f));
    revival.closeButton = &close.AddComponent<platform::Button>();

    // Switched off only once each reference is set, since Revival wires the buttons when it
    // starts.
    root.SetActive(false);
    return revival;
}

}  // namespace rg
