/*
 * Carries one gift card from being filled to being taken. SetUp fills it and calls UpdatePrice,
 * which binds the button to one of two routes, coins or rewarded video. Both routes end in
 * BuySuccess, which stores the ability, hides the card and tells the screen. The price must be
 * settled before SetUp, since the binding depends on it. Listeners, reward and tween callbacks
 * hold a Ref and look the card up again when they run, doing nothing if it is gone.
 */
#include "progression/AbilityGift.h"

#include "core/GameManager.h"
#include "progression/AbilitesSystem.h"
#include "progression/AbilityGiftEndCheckpoint.h"
#include "services/AdsManager.h"
#include "services/AnalyticsService.h"
#include "ui/UiSound.h"

#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/RectTransform.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstddef>

namespace rg {

using platform::Log;
using platform::Vector3;

std::string AbilityGift::AnalyticsSuffix(AbilityType type) {
    return fmt::format("_CP_ABILITY_{}", static_cast<int>(type));
}

float AbilityGift::WorldX() const {
    if (const auto* rect = GetComponent<platform::RectTransform>()) return rect->WorldPosition().x;
    return transform().Position().x;
}

// Only x is taken from the caller: y is kept as it stands and z is forced to 0, on both the
// RectTransform and the plain transform route.
void AbilityGift::SetWorldX(float x) {
    if (auto* rect = GetComponent<platform::RectTransform>()) {
        const Vector3 at = rect->WorldPosition();
        rect->SetWorldPosition({x, at.y, 0});
        return;
    }
    const Vector3 at = transform().Position();
    transform().SetPosition({x, at.y, 0});
}

void AbilityGift::SetUp(const Ability& newAbility) {
    // Zero means no place has been remembered yet. On later set-ups a slide still running is
    // killed first, or it would go on moving the card away from its restored x. The kill also
    // precedes SetActive, because OnEnable starts the pop-in tween on this same transform.
    if (posXOrigin != 0) {
        scene().tweens().KillTarget(&transform());
        SetWorldX(posXOrigin);
    } else {
        posXOrigin = WorldX();
    }
    gameObject().SetActive(true);
    ability = newAbility;
    if (platform::Image* image = icon.Get()) {
        image->SetSprite(ability.sprite);
        image->SetNativeSize();
    }
    if (platform::Text* label = nameText.Get()) label->text = ability.DisplayName();
    UpdatePrice();
}

void AbilityGift::PriceForLevel(int level) {
    // Besides keeping the designer's price, this return keeps the clamp below valid: with an empty
    // list its upper bound would be 0, under the lower bound of 1.
    if (priceByLevel.empty()) return;
    const int last = static_cast<int>(priceByLevel.size());
    // With prices {100, 150, 200}, level 2 gives index 1 and 150, level 0 is raised to 1 and gives
    // 100, and level 7 is cut to 3 and gives 200.
    price = priceByLevel[static_cast<std::size_t>(std::clamp(level, 1, last) - 1)];
}

bool AbilityGift::PaysWithCoins() const { return GameManager::Instance().currentCoin >= price; }

void AbilityGift::UpdatePrice() {
    platform::Button* button = watchAdsOrBuyButton.Get();
    if (!button) {
        Log::Errorf("AbilityGift '{}': watchAdsOrBuyButton is not set; the gift cannot be taken", gameObject().Name());
        return;
    }
    // UpdatePrice runs again whenever the card is priced anew, so the old listener has to go;
    // otherwise one tap would run both the old route and the new one.
    button->onClick.RemoveAllListeners();
    platform::Ref<AbilityGift> self(this);
    const bool coins = PaysWithCoins();
    if (platform::Text* label = priceText.Get()) {
        label->gameObject().SetActive(coins);
        if (coins) label->text = fmt::format("{}<sprite=0>", price);
    }
    if (platform::GameObject* mark = adsObj.Get()) mark->SetActive(!coins);
    if (coins) {
        button->onClick.AddListener([self] {
            if (AbilityGift* card = self.Get()) card->BuyWithCoins();
        });
    } else {
        button->onClick.AddListener([self] {
            if (AbilityGift* card = self.Get()) card->WatchForGift();
        });
    }
}

// A card with no screen set accepts taps.
bool AbilityGift::ScreenTakesTaps() const {
    const AbilityGiftEndCheckpoint* owner = screen.Get();
    return !owner || owner->TakesTaps();
}

void AbilityGift::BuyWithCoins() {
    if (!ScreenTakesTaps()) return;
    UiSound::PlayTap();
    // The balance is read again: the binding may be older than the last payment.
    if (!PaysWithCoins()) {
        // The coins no longer suffice, so the card switches to the advertisement mark and this tap
        // buys nothing; the next tap starts the video.
        UpdatePrice();
        return;
    }
    GameManager::Instance().InCreaseCoin(-price);
    BuySuccess();
}

void AbilityGift::WatchForGift() {
    if (!ScreenTakesTaps()) return;
    UiSound::PlayTap();
    platform::Ref<AbilityGift> self(this);
    AdsManager::Instance().CheckAndShowVideoReward(
        [self] {
            if (AbilityGift* card = self.Get()) card->BuySuccess();
        },
        nullptr);
}

void AbilityGift::BuySuccess() {
    // A late reward for a card already taken, or one arriving once the station animates, gives
    // nothing: the gifts of this checkpoint are being applied or already were.
    if (!gameObject().activeInHierarchy() || !ScreenTakesTaps()) return;
    AbilitesSystem::Instance().ChooseAbilityTemp(ability.abilityType);
    AnalyticsService::Instance().PushEventVersionAndLevel(AnalyticsEventID::LEVEL_,
                                                          AnalyticsSuffix(ability.abilityType));
    // Hiding comes before the screen is told, so the screen already finds this card inactive, and
    // a second BuySuccess stops at the activeInHierarchy check above.
    gameObject().SetActive(false);
    if (AbilityGiftEndCheckpoint* owner = screen.Get()) owner->UpdateBuySuccess(*this);
}

// The tween targets the card's transform, which is what lets SetUp stop it with KillTarget. It
// starts from the current WorldX.
void AbilityGift::MoveToWorldX(float x, float seconds) {
    SetButtonInteractable(false);
    platform::Ref<AbilityGift> self(this);
    scene()
        .tweens()
        .To<float>(
            &transform(),
            [self] {
                const AbilityGift* card = self.Get();
                return card ? card->WorldX() : 0.0f;
            },
            [self](float value) {
                if (AbilityGift* card = self.Get()) card->SetWorldX(value);
            },
            x, seconds)
        .OnComplete([self] {
            if (AbilityGift* card = self.Get()) card->SetButtonInteractable(true);
        });
}

void AbilityGift::OnEnable() { PopIn(); }

void AbilityGift::PopIn() {
    SetButtonInteractable(false);
    if (platform::Animator* idle = animator.Get()) idle->SetEnabled(false);
    // The small scale is set at once, so the card does not show at full size before the tween
    // begins. OutBack overshoots 1 slightly and then settles on it.
    transform().SetLocalScale({kPopInScale, kPopInScale, kPopInScale});
    platform::Ref<AbilityGift> self(this);
    platform::tweens::DOScale(scene().tweens(), transform(), 1.0f, kPopInSeconds)
        .SetEase(platform::Ease::OutBack)
        .OnComplete([self] {
            AbilityGift* card = self.Get();
            if (!card) return;
            if (platform::Animator* idle = card->animator.Get()) {
                idle->SetEnabled(true);
                idle->Play(kIdleState);
            }
            card->SetButtonInteractable(true);
        });
}

void AbilityGift::SetButtonInteractable(bool on) {
    if (platform::Button* button = watchAdsOrBuyButton.Get()) button->interactable = on;
}

}  // namespace rg
