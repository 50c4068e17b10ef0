#pragma once
// One card of the checkpoint's gift screen: an ability with its icon and name, and one button
// that takes it, for `price` coins when the player has them, otherwise by watching a rewarded
// video (the advertisement mark shows instead of the price). A taken gift is only stored with
// the ability system; the station's upgrade animation applies it later. The card pops in each
// time it is shown, and remembers its own place the first time it is set up so that a card
// moved to the middle returns there at the next checkpoint.
//
//   card.SetUp(AbilitesSystem::Instance().GetRandomAbilityBy(AbilityGenType::Boosts));

#include "progression/AbilityData.h"

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/anim/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <string>
#include <vector>

namespace rg {

class AbilityGiftEndCheckpoint;

class AbilityGift : public platform::Component {
public:
    // The pop-in: from this scale to 1, ease out-back.
    static constexpr float kPopInScale = 0.2f;
    static constexpr float kPopInSeconds = 0.5f;
    static constexpr const char* kIdleState = "Idle";

    // Designer data.
    platform::Ref<platform::Text> nameText;
    platform::Ref<platform::Image> icon;
    platform::Ref<platform::Button> watchAdsOrBuyButton;
    int price = 100;
    // The price at level 1, 2, ... (past the end: the last); empty: `price` at every level.
    std::vector<int> priceByLevel;
    platform::Ref<platform::GameObject> adsObj;
    platform::Ref<platform::Text> priceText;
    // The idle animation, off while the card pops in.
    platform::Ref<platform::Animator> animator;

    // State.
    Ability ability;
    // The card's own world x, remembered at its first set-up; 0 until then.
    float posXOrigin = 0;
    // The screen told when the gift has been taken (set by the screen).
    platform::Ref<AbilityGiftEndCheckpoint> screen;

    // Puts `ability` on the card (back at its own place) and prices it.
    void SetUp(const Ability& newAbility);
    // Takes the price of `level` from `priceByLevel`, when it has one; before SetUp.
    void PriceForLevel(int level);
    // Shows the price or the advertisement mark for the current balance and binds the button.
    void UpdatePrice();
    // The gift is taken: stored for the station, reported, and the card hides.
    void BuySuccess();

    // Whether the current balance pays the price (the price shows, not the advertisement mark).
    bool PaysWithCoins() const;
    // "_CP_ABILITY_3" for DoubleShoot.
    static std::string AnalyticsSuffix(AbilityType type);

    // The card's world x; reading it brings the layout up to date.
    float WorldX() const;
    void SetWorldX(float x);
    // Slides the card to world `x` in `seconds`; its button is off until it gets there.
    void MoveToWorldX(float x, float seconds);

    void OnEnable() override;

private:
    void PopIn();
    void SetButtonInteractable(bool on);
    // A tap reaches the card only while its screen takes taps.
    bool ScreenTakesTaps() const;
    void BuyWithCoins();
    void WatchForGift();
};

}  // namespace rg
