/*
 * Assembles the popup, the touch barrier and the loading banner as node trees under one canvas and
 * returns references into them. Small helpers add the images, the labels and the popup's pill
 * buttons. BuildScreenOverlays runs the three builders one after another, and since a new layer
 * lands above the previous one, that call order decides which layer gets a touch first. AssignTo
 * then passes the results to the UI manager. The builders switch their roots off, so nothing shows
 * until other code turns a layer on.
 */
#include "ui/ScreenOverlays.h"

#include "core/PopupMessages.h"
#include "core/Strings.h"
#include "ui/ButtonRow.h"
#include "ui/HomeLayout.h"
#include "ui/Popup.h"
#include "ui/Spinner.h"
#include "ui/UiManager.h"
#include "ui/UiSound.h"
#include "ui/UiStyle.h"

#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"


namespace rg {

namespace {

using platform::Button;
using platform::GameObject;
using platform::Image;
using platform::RectTransform;
using platform::Scene;
using platform::Text;
using platform::Transform;
using platform::Vector2;

using home_layout::Placed;
using home_layout::Stretched;

// Decorations pass false for `touches`, so a touch on them reaches the graphic behind. A null
// sprite skips SetSprite and leaves a plain coloured area.
Image& AddImage(GameObject& object, const char* sprite, platform::Color color, bool touches = true) {
    Image& image = object.AddComponent<Image>();
    if (sprite) image.SetSprite(sprite);
    image.color = color;
    image.raycastTarget = touches;
    return image;
}

// The text itself is left to the caller. Word wrap stays at the component's own setting, so
// callers with a single line turn it off themselves.
Text& AddLabel(GameObject& object, float size, platform::Color color) {
    Text& label = object.AddComponent<Text>();
    label.fontSize = size;
    label.color = color;
    label.alignment = platform::TextAlign::Center;
    label.verticalAlignment = platform::TextVerticalAlign::Middle;
    return label;
}

struct LabelledButton {
    Button& button;
    Text& label;
};

// The centre position is just a start: the ButtonRowItem marks the button for the ButtonRow on its
// parent.
LabelledButton AddPillButton(Scene& scene, const char* name, Transform& parent, platform::Color face) {
    GameObject& object = Placed(scene, name, parent, {0.5f, 0.5f}, UiStyle::ButtonSize);
    AddImage(object, "PillButton", face);
    Button& button = object.AddComponent<Button>();
    object.AddComponent<ButtonRowItem>();
    // The pill's lip takes the bottom tenth, so the label sits a little above the centre.
    GameObject& labelObject = Stretched(scene, "Label", object.transform());
    // On a button 100 high the lip takes 10, the face above it runs from 10 to 100 and its middle
    // is 55: 5 above the centre, or 0.05 of the height.
    RectTransform::Of(labelObject).SetAnchoredPosition({0, UiStyle::ButtonSize.y * 0.05f});
    Text& label = AddLabel(labelObject, UiStyle::ButtonLabelSize, UiStyle::ButtonLabel);
    label.wordWrap = false;
    return {button, label};
}

}  // namespace

// The banner's close button is not handed over here; its owner reaches it through
// loadingBanner.closeButton.
void ScreenOverlays::AssignTo(UiManager& manager) const {
    manager.confirmPopup = &popup;
    manager.barrier = &barrier;
    manager.loadingPanel = &loadingBanner.panel;
}

// The assembly object lives until the function returns, so the root is already inactive when it is
// destroyed.
Popup& BuildPopup(Scene& scene, Transform& canvas) {
    Scene::Assembly assembly(scene);
    GameObject& root = Stretched(scene, "ConfirmPopup", canvas);
    Popup& popup = root.AddComponent<Popup>();

    // Modal: a touch beside the panel lands on the backdrop, not on the screens below.
    AddImage(Stretched(scene, "Backdrop", root.transform()), nullptr, UiStyle::Backdrop);

    const Vector2 panelSize = UiStyle::DialogSize;
    GameObject& panel = Placed(scene, "Panel", root.transform(), {0.5f, 0.5f}, panelSize);
    AddImage(panel, "Panel", UiStyle::Panel);

    const float margin = UiStyle::DialogMargin;
    const float innerWidth = panelSize.x - 2 * margin;
    // Offsets run down from the panel's top edge to a node's centre. With a margin of 40 the
    // 100-high title is centred at -90 and spans -40 to -140.
    GameObject& title = Placed(scene, "Title", panel.transform(), {0.5f, 1}, {innerWidth, 100}, {0, -margin - 50});
    Text& titleText = AddLabel(title, UiStyle::TitleSize, UiStyle::Ink);
    titleText.wordWrap = false;

    AddImage(Placed(scene, "Divider", panel.transform(), {0.5f, 1}, {120, 10}, {0, -margin - 118}), "Capsule",
             UiStyle::Accent, false);

    // The message fills the space between the divider and the buttons.
    const float contentTop = margin + 140, contentBottom = margin + UiStyle::ButtonSize.y + 30;
    // A panel 700 high with a margin of 40 and buttons 120 high gives 700 - 180 - 190 = 330. The
    // panel must be taller than two margins, one button and 170 more, or no room is left for the
    // message.
    const float contentHeight = panelSize.y - contentTop - contentBottom;
    GameObject& content = Placed(scene, "Content", panel.transform(), {0.5f, 1}, {innerWidth, contentHeight},
                                 {0, -contentTop - contentHeight / 2});
    Text& contentText = AddLabel(content, UiStyle::BodySize, UiStyle::InkSoft);

    GameObject& row = Placed(scene, "Buttons", panel.transform(), {0.5f, 0}, {innerWidth, UiStyle::ButtonSize.y},
                             {0, margin + UiStyle::ButtonSize.y / 2});
    row.AddComponent<ButtonRow>().spacing = UiStyle::ButtonSpacing;
    // Back out on the left, go on on the right.
    LabelledButton cancel = AddPillButton(scene, "CancelButton", row.transform(), UiStyle::CancelFace);
    LabelledButton confirm = AddPillButton(scene, "ConfirmButton", row.transform(), UiStyle::ConfirmFace);

    popup.titleText = &titleText;
    popup.contentText = &contentText;
    popup.confirmButton = &confirm.button;
    popup.cancelButton = &cancel.button;
    popup.yesText = &confirm.label;
    popup.noText = &cancel.label;
    // Just the title and the confirm label get a starting text; the message and the cancel label
    // stay without one until the popup's user fills them.
    titleText.text = Strings::Get(Popup::kDefaultTitle);
    confirm.label.text = Strings::Get(PopupMessages::Ok);

    root.SetActive(false);
    return popup;
}

// One stretched image is the whole barrier. It relies on AddImage's default of taking touches;
// passing false would let them through to the screens.
GameObject& BuildBarrier(Scene& scene, Transform& canvas) {
    Scene::Assembly assembly(scene);
    GameObject& barrier = Stretched(scene, "Barrier", canvas);
    // Invisible, yet it takes every touch (touch-taking graphics hit even when transparent).
    AddImage(barrier, nullptr, UiStyle::Barrier);
    barrier.SetActive(false);
    return barrier;
}

LoadingBanner BuildLoadingBanner(Scene& scene, Transform& canvas) {
    Scene::Assembly assembly(scene);
    const Vector2 size{560, 132};
    GameObject& panel = Placed(scene, "LoadingPanel", canvas, {0.5f, 0.5f}, size);
    AddImage(panel, "Capsule", UiStyle::Banner);

    // Across the 560-wide pill the spinner spans 44 to 116, the label 120 to 400 and the close
    // button 448 to 532, so a wider label needs a wider pill or it runs into the spinner.
    GameObject& spinner = Placed(scene, "Spinner", panel.transform(), {0, 0.5f}, {72, 72}, {80, 0});
    Image& ring = AddImage(spinner, "Ring", UiStyle::Accent, false);
    ring.fillMethod = Image::FillMethod::Radial360;
    // The gap in the ring makes the turning visible; a full ring would seem to stand still.
    ring.fillAmount = 0.72f;
    spinner.AddComponent<Spinner>();

    GameObject& label = Placed(scene, "Label", panel.transform(), {0.5f, 0.5f}, {280, 80}, {-20, 0});
    Text& text = AddLabel(label, UiStyle::BannerLabelSize, UiStyle::BannerLabel);
    LocalizedText::Attach(text, "ads.loading");
    text.wordWrap = false;

    GameObject& close = Placed(scene, "CloseButton", panel.transform(), {1, 0.5f}, {84, 84}, {-70, 0});
    AddImage(close, "Circle", {1, 1, 1, 0.18f});
    Button& closeButton = close.AddComponent<Button>();
    closeButton.onClick.AddListener([] { UiSound::PlayTap(); });
    GameObject& cross = Placed(scene, "Cross", close.transform(), {0.5f, 0.5f}, {36, 36});
    // Takes no touches, so a tap on the cross lands on the circle that carries the button.
    AddImage(cross, "Cross", UiStyle::BannerLabel, false);

    panel.SetActive(false);
    return {panel, closeButton};
}

ScreenOverlays BuildScreenOverlays(Scene& scene, Transform& canvas) {
    Popup& popup = BuildPopup(scene, canvas);
    GameObject& barrier = BuildBarrier(scene, canvas);
    LoadingBanner banner = BuildLoadingBanner(scene, canvas);
    return {popup, barrier, banner};
}

}  // namespace rg
