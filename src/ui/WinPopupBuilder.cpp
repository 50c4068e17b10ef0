/*
 * Assembles the result screen as one tree of UI nodes and hands back the WinPopup component at its
 * root. BuildWinPopup creates the nodes from back to front, and small helpers add the ribbon,
 * stars, guns, scale and buttons. As pieces are made, their addresses are stored in the popup's
 * fields, which is how the popup reaches them later. Win and lose parts are both built up front
 * and share screen positions, so they are meant to be shown in turn. No click handlers are
 * attached here. A separate template builds the tapping hand on request.
 */
#include "ui/WinPopupBuilder.h"

#include "ui/HomeLayout.h"
#include "ui/HomeSprites.h"
#include "ui/Spinner.h"
#include "ui/TutorialHandGraphic.h"
#include "ui/UiStyle.h"
#include "ui/WinPopupFireworks.h"
#include "ui/WinPopupGunGraphic.h"
#include "ui/WinPopupPulse.h"
#include "ui/WinPopupSprites.h"

#include "platform/anim/SkeletonData.h"
#include "platform/assets/AssetLoader.h"
#include "platform/ui/Button.h"

#include <algorithm>
#include <memory>
#include <string>

namespace rg {

namespace {

using namespace home_layout;
using platform::Button;
using platform::Color;
using platform::GameObject;
using platform::Scene;
using platform::Transform;
using platform::Vector2;

constexpr Color kBackdrop = Color::Hex(0x16182B, 0.88f);
constexpr Color kWinRibbon = Color::Hex(0xF4A261);
constexpr Color kLoseRibbon = Color::Hex(0x6C7A96);
constexpr Color kHalo = Color::Hex(0xFFD66B, 0.55f);
constexpr Color kReplayFace = Color::Hex(0xF4A261);
constexpr Color kShadow{0, 0, 0, 0.25f};
// One full turn takes 360 / 14, about 26 seconds.
constexpr float kHaloDegreesPerSecond = 14;
// Length of one "Touch" loop of the hand.
constexpr float kHandTapSeconds = 0.9f;

// Cool for the small multipliers, hot for the big ones.
Color BandColor(int rate, int lowest, int highest) {
    // Maps the rate to 0..1 between the two extremes. With equal extremes the division would be by
    // zero, so t is 1 and the bands all come out hot.
    const float t = highest > lowest ? static_cast<float>(rate - lowest) / static_cast<float>(highest - lowest) : 1;
    const Color cool = Color::Hex(0x4EA8DE), warm = Color::Hex(0xFFC93C), hot = Color::Hex(0xEF6F6C);
    // Two blends joined at the middle: for rates 2 to 5, a 3 gives t = 1/3, two thirds of the way
    // from cool to warm, while a 5 gives t = 1, fully hot.
    return t < 0.5f ? Color::Lerp(cool, warm, t * 2) : Color::Lerp(warm, hot, (t - 0.5f) * 2);
}

// Adds a ribbon with its title as a child, so the two move together. The title's text is reported
// through `label`, which may be null when the caller has no need to change it later, as with the
// lose ribbon.
void AddRibbon(Scene& scene, Transform& parent, const char* name, Color face, const char* textKey,
               platform::Ref<platform::Text>* label) {
    GameObject& ribbon = Placed(scene, name, parent, {0.5f, 0.5f}, {920, 230}, {0, 560});
    AddImage(ribbon, HomeSprites::Ribbon, face);
    GameObject& title = Placed(scene, "Title", ribbon.transform(), {0.5f, 0.5f}, {760, 170}, {0, 26});
    platform::Text& face_ = AddShadowedLabel(scene, title, TextKey{textKey}, 124, UiStyle::ButtonLabel, kShadow, 8);
    if (label) *label = &face_;
}

void AddStars(Scene& scene, Transform& parent) {
    struct Spot {
        Vector2 at;
        float size, tilt;
    };
    // The side stars mirror each other in x and tilt. The large middle one comes last, which puts
    // it after them in child order.
    for (const Spot& s : {Spot{{-215, 720}, 150, 14}, Spot{{215, 720}, 150, -14}, Spot{{0, 780}, 220, 0}}) {
        GameObject& star = Placed(scene, "Star", parent, {0.5f, 0.5f}, {s.size, s.size}, s.at);
        // The tilt sits on the parent node, so rim and face turn together.
        star.transform().SetLocalEulerAngles({0, 0, s.tilt});
        // A darker copy under each star gives it a rim.
        GameObject& rim = Placed(scene, "Rim", star.transform(), {0.5f, 0.5f}, {s.size * 1.14f, s.size * 1.14f},
                                 {0, -4});
        AddImage(rim, "Star", Color::Hex(0xB5651D));
        AddImage(Placed(scene, "Face", star.transform(), {0.5f, 0.5f}, {s.size, s.size}), "Star", {1, 1, 1, 1});
    }
}

// Returns the skeleton rather than the drawing component, because the skeleton is what the popup
// keeps for each gun. Both sit on the same node, and the art reads its pose through the reference
// set here.
platform::SkeletonGraphic& AddGun(Scene& scene, Transform& parent, const char* name, Vector2 at, Color body,
                                  Color trim, bool mirrored) {
    GameObject& gun = Placed(scene, name, parent, {0.5f, 0.5f}, {300, 220}, at);
    gun.transform().SetLocalScale({0.9f, 0.9f, 1});
    auto& skeleton = gun.AddComponent<platform::SkeletonGraphic>();
    skeleton.SetSkeletonData(WinPopupGunGraphic::SkeletonDataOfGuns());
    auto& art = gun.AddComponent<WinPopupGunGraphic>();
    art.skeleton = &skeleton;
    art.body = body;
    art.trim = trim;
    art.mirrored = mirrored;
    return skeleton;
}

// The scale: five bands side by side, the pointer above them, the two ends at its edges.
void AddScale(Scene& scene, Transform& parent, WinPopup& popup, const WinPopupLayout& layout) {
    // The band positions, the frame and both end markers follow from this width, so changing
    // scaleWidth resizes the scale as a whole.
    const float width = layout.scaleWidth, height = 104;
    GameObject& scale = Placed(scene, "Scale", parent, {0.5f, 0.5f}, {width, height}, {0, -330});
    AddImage(Placed(scene, "Frame", scale.transform(), {0.5f, 0.5f}, {width + 24, height + 24}), "RoundedRect",
             UiStyle::Ink);
    const auto& rates = layout.coinRates;
    // At most five bands are drawn. A sixth rate belongs to the exact end point and gets no band;
    // with fewer than five rates the right part of the frame stays bare.
    const int shown = std::min<int>(5, static_cast<int>(rates.size()));
    // The empty case needs its own pair, since min_element would return the end iterator and must
    // not be dereferenced. The range covers all rates, including the end point's: if that were 10
    // with a lowest of 2, a band of 5 would get t = 3/8 instead of 1.
    const auto [lowest, highest] = rates.empty() ? std::pair{1, 1} : std::pair{*std::min_element(rates.begin(), rates.end()),
                                                                            *std::max_element(rates.begin(), rates.end())};
    const float bandWidth = width / 5;
    for (int i = 0; i < shown; ++i) {
        // Centre of band i, measured from the middle of the scale. At width 820 a band is 164
        // wide, so the centres run from -328 to 328 in steps of 164.
        const float x = -width / 2 + bandWidth * (static_cast<float>(i) + 0.5f);
        // Drawing the band 8 units narrower than its slot leaves a gap between neighbours, while
        // the slots themselves still tile the full width.
        GameObject& band = Placed(scene, "Band", scale.transform(), {0.5f, 0.5f}, {bandWidth - 8, height - 8}, {x, 0});
        AddImage(band, "RoundedRect", BandColor(rates[static_cast<std::size_t>(i)], lowest, highest));
        AddImage(Placed(scene, "Shine", band.transform(), {0.5f, 1}, {bandWidth - 24, 18}, {0, -16}), "Capsule",
                 {1, 1, 1, 0.3f});
        GameObject& label = Stretched(scene, "Rate", band.transform());
        const std::string text = "x" + std::to_string(rates[static_cast<std::size_t>(i)]);
        AddShadowedLabel(scene, label, text.c_str(), 54, UiStyle::ButtonLabel, kShadow, 4);
    }
    // Empty marker nodes on the left and right edges of the scale. They have the same parent as
    // the pointer, so all three share one coordinate space.
    popup.startPoint = &Placed(scene, "StartPoint", scale.transform(), {0, 0.5f}, {4, 4}).transform();
    popup.endPoint = &Placed(scene, "EndPoint", scale.transform(), {1, 0.5f}, {4, 4}).transform();
    GameObject& pointer =
        Placed(scene, "Triangle", scale.transform(), {0, 0.5f}, {92, 92}, {0, height / 2 - 6}, {0.5f, 0});
    AddImage(pointer, WinPopupSprites::Pointer, {1, 1, 1, 1});
    popup.triangle = &pointer.transform();
}

// Builds the reward button and stores its coin text in the popup; the caller stores the button
// itself.
Button& AddMoreReward(Scene& scene, Transform& row, WinPopup& popup) {
    GameObject& object = Placed(scene, "MoreRewardButton", row, {0.5f, 0.5f}, {680, 200});
    AddImage(object, "PillButton", UiStyle::ConfirmFace, true);
    Button& button = object.AddComponent<Button>();
    object.AddComponent<WinPopupPulse>();
    // First child: the video icon, hidden when the multiplier is free.
    GameObject& badge = Placed(scene, "VideoIcon", object.transform(), {0, 0.5f}, {120, 120}, {120, 14});
    AddImage(badge, WinPopupSprites::VideoBadge, UiStyle::ButtonLabel);
    GameObject& reward = Placed(scene, "Reward", object.transform(), {0.5f, 0.5f}, {440, 140}, {50, 14});
    // Plain labels for texts with icons: a shadow copy would ghost the coin.
    popup.lostCoinWithRateText = &AddLabel(reward, "0<sprite=1>", 88, UiStyle::ButtonLabel);
    return button;
}

Button& AddTextButton(Scene& scene, Transform& parent, const char* name, const char* textKey, Vector2 at) {
    GameObject& object = Placed(scene, name, parent, {0.5f, 0.5f}, {460, 110}, at);
    // A fully transparent image gives the bare text a touch area of 460 by 110.
    AddImage(object, nullptr, {1, 1, 1, 0}, true);
    AddLabel(Stretched(scene, "Label", object.transform()), TextKey{textKey}, 54, Color::Hex(0xFFF4DC, 0.8f));
    return object.AddComponent<Button>();
}

Button& AddReplay(Scene& scene, Transform& parent) {
    // Sits at the same height as the reward row, so the replay button and the reward button take
    // the same place on screen.
    GameObject& object = Placed(scene, "ReplayButton", parent, {0.5f, 0.5f}, {620, 200}, {0, -560});
    AddImage(object, "PillButton", kReplayFace, true);
    Button& button = object.AddComponent<Button>();
    // Gentler than the reward button, which keeps the default amount of 0.06.
    object.AddComponent<WinPopupPulse>().amount = 0.04f;
    AddImage(Placed(scene, "Icon", object.transform(), {0.5f, 0.5f}, {110, 110}, {-170, 14}), WinPopupSprites::Replay,
             UiStyle::ButtonLabel);
    AddShadowedLabel(scene, Placed(scene, "Label", object.transform(), {0.5f, 0.5f}, {360, 130}, {50, 14}),
                     TextKey{"result.replay"}, 92, UiStyle::ButtonLabel, kShadow, 5);
    return button;
}

}  // namespace

// Sibling order is drawing order here, so moving a block changes what covers what: the backdrop
// comes first, then halo and fireworks, then the two layouts, the guns, the earnings and the
// buttons.
WinPopup& BuildWinPopup(Scene& scene, Transform& canvas, const WinPopupLayout& layout) {
    // Both sprite sets are registered before any node refers to a sprite by name.
    HomeSprites::Register();
    WinPopupSprites::Register();
    // Stays in scope until the function returns, so the whole tree, including the final
    // switch-off, is made within one assembly.
    Scene::Assembly assembly(scene);
    GameObject& root = Stretched(scene, "WinPopup", canvas);
    WinPopup& popup = root.AddComponent<WinPopup>();
    popup.coinRates = layout.coinRates;
    popup.delayNothankButton = layout.delayNothankButton;
    popup.triangleMoveDur = layout.triangleMoveDur;

    // Modal: nothing under the result screen takes a touch.
    AddImage(Stretched(scene, "Backdrop", root.transform()), nullptr, kBackdrop, true);

    GameObject& halo = Placed(scene, "Halo", root.transform(), {0.5f, 0.5f}, {1180, 1180}, {0, 420});
    AddImage(halo, WinPopupSprites::Halo, kHalo);
    halo.AddComponent<Spinner>().degreesPerSecond = kHaloDegreesPerSecond;
    popup.halo = &halo;

    popup.winFx = &BuildWinFireworks(scene, root.transform());

    GameObject& mainWin = Stretched(scene, "MainWin", root.transform());
    AddStars(scene, mainWin.transform());
    AddRibbon(scene, mainWin.transform(), "WinRibbon", kWinRibbon, WinPopup::kWinTitle, &popup.titleText);
    AddScale(scene, mainWin.transform(), popup, layout);
    popup.mainWin = &mainWin;

    // Takes the places of the win layout: its ribbon lies where the win ribbon does, and the hint
    // stands at y -330 like the scale.
    GameObject& mainLose = Stretched(scene, "MainLose", root.transform());
    AddImage(Placed(scene, "BrokenHeart", mainLose.transform(), {0.5f, 0.5f}, {270, 270}, {0, 770}),
             WinPopupSprites::BrokenHeart, UiStyle::CancelFace);
    AddRibbon(scene, mainLose.transform(), "LoseRibbon", kLoseRibbon, WinPopup::kLoseRibbon, nullptr);
    AddLabel(Placed(scene, "Hint", mainLose.transform(), {0.5f, 0.5f}, {900, 90}, {0, -330}),
             TextKey{"lose.hint"}, 52, Color::Hex(0xFFF4DC, 0.85f));
    popup.mainLose = &mainLose;

    // The guns hang from the root rather than from either layout, so switching a layout leaves
    // them alone.
    popup.blueGun = &AddGun(scene, root.transform(), "BlueGun", {-175, 200}, Color::Hex(0x3A86FF),
                            Color::Hex(0xFFC93C), true);
    popup.yellowGun = &AddGun(scene, root.transform(), "YellowGun", {175, 200}, Color::Hex(0xFFB627),
                              Color::Hex(0xEF6F6C), false);

    GameObject& coins = Placed(scene, "CoinPanel", root.transform(), {0.5f, 0.5f}, {600, 150}, {0, -40});
    AddImage(coins, "Capsule", UiStyle::Banner);
    // The zero is a starting value; the popup holds the text so that it can be replaced.
    popup.lostCoinText = &AddLabel(Stretched(scene, "Coins", coins.transform()), "0<sprite=1>", 96,
                                   platform::SpriteLibrary::Palette::GoldLight);
    GameObject& egg = Placed(scene, "Egg", root.transform(), {0.5f, 0.5f}, {420, 90}, {0, -150});
    popup.lostEggText = &AddLabel(egg, "1<sprite=2>", 68, UiStyle::BannerLabel);

    // Groups the reward row and the no-thanks link, so both can be switched through botObj.
    GameObject& bottom = Stretched(scene, "Bottom", root.transform());
    GameObject& row = Placed(scene, "RewardRow", bottom.transform(), {0.5f, 0.5f}, {700, 210}, {0, -560});
    popup.moreRewardButton = &AddMoreReward(scene, row.transform(), popup);
    popup.noThankButton = &AddTextButton(scene, bottom.transform(), "NoThankButton", "result.no_thanks", {0, -770});
    popup.botObj = &bottom;

    // A child of the root, not of mainLose, so switching the lose layout does not switch this
    // button; it has to be done through replayButton.
    popup.replayButton = &AddReplay(scene, root.transform());

    // Done last, once all children exist and the popup's fields are filled.
    root.SetActive(false);
    return popup;
}

// The lambda captures nothing, so the template can outlive this call and build any number of
// hands, each with its own skeleton data.
platform::Prefab<platform::SkeletonGraphic> HandGraphicPrefab() {
    return {WinPopup::kHandGraphicKey, [](Scene& scene, Transform* parent) -> platform::SkeletonGraphic& {
                GameObject& hand = scene.CreateObject(WinPopup::kHandGraphicKey, parent);
                platform::RectTransform& rect = platform::RectTransform::Of(hand);
                rect.sizeDelta = {300, 320};
                rect.pivot = {0.3f, 1.0f};  // the fingertip
                hand.transform().SetLocalScale({0.85f, 0.85f, 1});
                auto& skeleton = hand.AddComponent<platform::SkeletonGraphic>();
                skeleton.SetSkeletonData(std::make_shared<const platform::SkeletonData>(
                    "hand", std::vector<platform::AnimationData>{{"Touch", kHandTapSeconds, true, {}}}));
                // The name must match the animation declared in the skeleton data just above.
                skeleton.state().SetAnimation(0, "Touch", true);
                hand.AddComponent<TutorialHandGraphic>().skeleton = &skeleton;
                return skeleton;
            }};
}

void RegisterHandGraphic(platform::AssetLoader& loader) { loader.Register(WinPopup::kHandGraphicKey, HandGraphicPrefab()); }

}  // namespace rg
