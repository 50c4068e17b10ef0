/*
 * Builds the checkpoint's gift screen in code: backdrop, title, two gift cards and the next
 * button, all under one root that is handed back inactive. BuildCard creates a card's objects
 * first and then points the AbilityGift component at them, so that SetUp and UpdatePrice can fill
 * them later. Texts and icon that depend on the offered ability or the price start empty here. The
 * two cards share one layout and differ only in their CardLook and the numbers passed in by the
 * caller.
 */
#include "progression/AbilityGiftBuilder.h"

#include "progression/AbilityGiftIdle.h"
#include "progression/AbilityGiftSprites.h"
#include "progression/AbilityIcons.h"
#include "ui/HomeLayout.h"
#include "ui/HomeSprites.h"
#include "ui/UiStyle.h"

#include "platform/GameObject.h"
#include "platform/anim/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"

namespace rg {

namespace {

using namespace home_layout;
using platform::Button;
using platform::Color;
using platform::GameObject;
using platform::RectTransform;
using platform::Scene;
using platform::Transform;
using platform::Vector2;

constexpr Color kTitleFace = Color::Hex(0xF4A261);
constexpr Color kNextFace = Color::Hex(0x8E7DBE);
constexpr Vector2 kCardSize{420, 620};
constexpr float kCardX = 245;
// Distance of each card from the middle, used as -245 and +245. The centres are 490 apart, so
// cards 420 wide leave a gap of 70 between them; widening kCardSize past 490 would make them
// overlap.
constexpr float kCardY = 40;
constexpr float kIdleSeconds = 2.0f;

// What differs between the cards. It is filled by position in the calls below, so the order of the
// fields matters. `priceByLevel` is a reference: the caller's list must live until BuildCard has
// copied it.
struct CardLook {
    const char* name;
    const char* sprite;
    const char* genLabel;  // a key of the string table
    Color glow;
    float x;
    int price;
    const std::vector<int>& priceByLevel;
};

// Parts are placed relative to the card's root, so moving the root moves the whole card. The bow
// and gen label hang from the top edge, the take button from the bottom, and the rest from the
// centre.
AbilityGift& BuildCard(Scene& scene, Transform& parent, const CardLook& look) {
    GameObject& root = Placed(scene, look.name, parent, {0.5f, 0.5f}, kCardSize, {look.x, kCardY});
    AddImage(Stretched(scene, "Frame", root.transform()), look.sprite, {1, 1, 1, 1});

    GameObject& bow = Placed(scene, "Bow", root.transform(), {0.5f, 1}, {220, 120}, {0, 18});
    AddImage(bow, AbilityGiftSprites::Bow, {1, 1, 1, 1});
    GameObject& gen = Placed(scene, "GenLabel", root.transform(), {0.5f, 1}, {360, 70}, {0, -72});
    AddShadowedLabel(scene, gen, TextKey{look.genLabel}, 44, UiStyle::ButtonLabel, {0, 0, 0, 0.22f}, 4);

    GameObject& glow = Placed(scene, "Glow", root.transform(), {0.5f, 0.5f}, {300, 300}, {0, 70});
    AddImage(glow, AbilityGiftSprites::Glow, look.glow);
    // Shares its centre with the glow, whose 300 units leave a rim of 70 around the 160 icon on
    // every side.
    GameObject& iconObject = Placed(scene, "Icon", root.transform(), {0.5f, 0.5f}, {160, 160}, {0, 70});
    // No sprite yet: SetUp sets the ability's icon and then its native size, replacing the size
    // given above.
    platform::Image& icon = AddImage(iconObject, nullptr, {1, 1, 1, 1});
    icon.preserveAspect = true;

    GameObject& name = Placed(scene, "Name", root.transform(), {0.5f, 0.5f}, {370, 90}, {0, -105});
    platform::Text& nameText = AddLabel(name, "", 48, UiStyle::Ink);

    GameObject& take = Placed(scene, "TakeButton", root.transform(), {0.5f, 0}, {330, 124}, {0, 92});
    AddImage(take, "PillButton", UiStyle::ConfirmFace, true);
    Button& button = take.AddComponent<Button>();
    // Price and Ads occupy the same spot on the button because UpdatePrice shows exactly one of
    // them: the price when the coins suffice, the mark with its label otherwise.
    GameObject& price = Placed(scene, "Price", take.transform(), {0.5f, 0.5f}, {300, 100}, {0, 8});
    platform::Text& priceText = AddLabel(price, "", 56, UiStyle::ButtonLabel);
    GameObject& ads = Placed(scene, "Ads", take.transform(), {0.5f, 0.5f}, {300, 100}, {0, 8});
    AddImage(Placed(scene, "Mark", ads.transform(), {0.5f, 0.5f}, {80, 64}, {-80, 0}), AbilityGiftSprites::AdMark,
             {1, 1, 1, 1});
    AddLabel(Placed(scene, "Label", ads.transform(), {0.5f, 0.5f}, {170, 90}, {40, 0}), TextKey{"gifts.free"}, 54,
             UiStyle::ButtonLabel);

    auto& animator = root.AddComponent<platform::Animator>();
    // The clip must carry the name kIdleState, since the card's PopIn plays that state once the
    // pop-in is over.
    animator.clips = {{AbilityGift::kIdleState, kIdleSeconds, true}};
    AbilityGiftIdle& idle = root.AddComponent<AbilityGiftIdle>();
    idle.animator = &animator;
    idle.floatingIcon = &RectTransform::Of(iconObject);
    idle.glow = &RectTransform::Of(glow);

    // The wiring AbilityGift relies on. Without `watchAdsOrBuyButton` the card logs an error and
    // cannot be taken; the other references are skipped quietly when unset. `screen` is not set
    // here.
    AbilityGift& card = root.AddComponent<AbilityGift>();
    card.nameText = &nameText;
    card.icon = &icon;
    card.watchAdsOrBuyButton = &button;
    card.price = look.price;
    // Copies the list, so the card does not depend on the caller's numbers afterwards.
    card.priceByLevel = look.priceByLevel;
    card.adsObj = &ads;
    card.priceText = &priceText;
    card.animator = &animator;
    return card;
}

// Gives the button its look only; no click listener is added here. The label sits 30 left of the
// middle to make room for the arrow on the right.
Button& BuildNextButton(Scene& scene, Transform& parent) {
    GameObject& object = Placed(scene, "NextCheckpointButton", parent, {0.5f, 0.5f}, {440, 150}, {0, -520});
    AddImage(object, "PillButton", kNextFace, true);
    Button& button = object.AddComponent<Button>();
    GameObject& label = Placed(scene, "Label", object.transform(), {0.5f, 0.5f}, {260, 110}, {-30, 10});
    AddShadowedLabel(scene, label, TextKey{"gifts.next"}, 70, UiStyle::ButtonLabel, {0, 0, 0, 0.2f}, 5);
    AddImage(Placed(scene, "Arrow", object.transform(), {0.5f, 0.5f}, {78, 52}, {125, 10}), "Arrow",
             UiStyle::ButtonLabel);
    return button;
}

}  // namespace

AbilityGiftEndCheckpoint& BuildAbilityGiftEndCheckpoint(Scene& scene, Transform& canvas, const GiftNumbers& numbers) {
    // The sprite sets are registered before any image below asks for one of their names.
    HomeSprites::Register();
    AbilityGiftSprites::Register();
    AbilityIcons::Register();
    // Lives until the function returns, so the whole tree, its wiring and the final
    // SetActive(false) happen within its scope.
    Scene::Assembly assembly(scene);
    GameObject& root = Stretched(scene, "AbilityGiftEndCheckpoint", canvas);
    auto& group = root.AddComponent<platform::CanvasGroup>();
    // Modal: a touch beside the cards lands on the backdrop.
    AddImage(Stretched(scene, "Backdrop", root.transform()), nullptr, UiStyle::Backdrop, true);

    GameObject& ribbon = Placed(scene, "TitleRibbon", root.transform(), {0.5f, 0.5f}, {900, 220}, {0, 600});
    AddImage(ribbon, HomeSprites::Ribbon, kTitleFace);
    GameObject& title = Placed(scene, "Title", ribbon.transform(), {0.5f, 0.5f}, {760, 150}, {0, 24});
    AddShadowedLabel(scene, title, TextKey{"gifts.title"}, 96, UiStyle::ButtonLabel, {0, 0, 0, 0.25f}, 7);
    GameObject& subtitle = Placed(scene, "Subtitle", root.transform(), {0.5f, 0.5f}, {900, 80}, {0, 455});
    AddLabel(subtitle, TextKey{"gifts.subtitle"}, UiStyle::BodySize, UiStyle::BannerLabel);

    AbilityGiftEndCheckpoint& screen = root.AddComponent<AbilityGiftEndCheckpoint>();
    screen.canvasGroup = &group;
    // The boosts card goes on the left and the healths card on the right, each with its own fixed
    // price and per-level list.
    screen.abilityGift1 = &BuildCard(scene, root.transform(),
                                     {"AbilityGift1", AbilityGiftSprites::BoostsCard, "gifts.boost",
                                      Color::Hex(0xA9CCFF), -kCardX, numbers.boostsPrice, numbers.boostsPriceByLevel});
    screen.abilityGift2 = &BuildCard(scene, root.transform(),
                                     {"AbilityGift2", AbilityGiftSprites::HealthsCard, "gifts.health",
                                      Color::Hex(0xFFC2C0), kCardX, numbers.healthsPrice, numbers.healthsPriceByLevel});
    screen.nextCheckpointButton = &BuildNextButton(scene, root.transform());

    // Only the root is switched off, so the cards keep their own active flags and appear with the
    // screen when the root is activated.
    root.SetActive(false);
    return screen;
}

}  // namespace rg
