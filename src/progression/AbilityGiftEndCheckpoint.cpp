/*
 * Runs the gift screen as a small state machine over buyCount and isUpgrading_. Show resets both,
 * gives each card an ability and wires the next button; after that, taps on the button and
 * purchases reported to UpdateBuySuccess move it on. With nothing taken, the button goes straight
 * to NextCheckpoint; with a gift taken, StartUpgrade hands over to the station and the screen
 * waits, deaf to taps, until NextCheckpoint is called. The stored action leaves through
 * NextCheckpoint, or is dropped by Cancel.
 */
#include "progression/AbilityGiftEndCheckpoint.h"

#include "level/LevelManager.h"
#include "progression/AbilitesSystem.h"
#include "services/AdsManager.h"
#include "ui/UiSound.h"

#include "platform/GameObject.h"
#include "platform/Log.h"

#include <string>
#include <utility>

namespace rg {

using platform::Log;

void AbilityGiftEndCheckpoint::Show(std::function<void()> action) {
    if (!canvasGroup) canvasGroup = GetComponent<platform::CanvasGroup>();
    nextCheckpointAction = std::move(action);
    buyCount = 0;
    isUpgrading_ = false;

    AbilityGift* boosts = abilityGift1.Get();
    AbilityGift* healths = abilityGift2.Get();
    platform::Button* next = nextCheckpointButton.Get();
    // All three references are checked before one is used, so a single log line names every gap:
    // with just the Healths card set it lists "abilityGift1, nextCheckpointButton". The action is
    // already stored here, so NextCheckpoint still runs it and the level goes on.
    if (!boosts || !healths || !next) {
        std::string missing;
        for (auto [field, set] : {std::pair{"abilityGift1", boosts != nullptr}, std::pair{"abilityGift2", healths != nullptr},
                                  std::pair{"nextCheckpointButton", next != nullptr}}) {
            if (set) continue;
            if (!missing.empty()) missing += ", ";
            missing += field;
        }
        Log::Errorf("AbilityGiftEndCheckpoint '{}': {} not set; going on to the next checkpoint without gifts",
                    gameObject().Name(), missing);
        NextCheckpoint();
        return;
    }

    boosts->screen = this;
    healths->screen = this;
    const int level = LevelManager::Instance().currentLevel;
    boosts->PriceForLevel(level);
    healths->PriceForLevel(level);
    AbilitesSystem& abilities = AbilitesSystem::Instance();
    // No caps here: the same gift may come back at every checkpoint.
    boosts->SetUp(abilities.GetRandomAbilityBy(AbilityGenType::Boosts));
    healths->SetUp(abilities.GetRandomAbilityBy(AbilityGenType::Healths));

    SetTransparent(false);
    gameObject().SetActive(true);
    // Show runs at each checkpoint on the same button; without this, handlers would pile up and
    // one tap would call OnNextClicked several times.
    next->onClick.RemoveAllListeners();
    platform::Ref<AbilityGiftEndCheckpoint> self(this);
    next->onClick.AddListener([self] {
        if (AbilityGiftEndCheckpoint* screen = self.Get()) screen->OnNextClicked();
    });
}

bool AbilityGiftEndCheckpoint::TakesTaps() const { return gameObject().activeInHierarchy() && !isUpgrading_; }

void AbilityGiftEndCheckpoint::OnNextClicked() {
    if (!TakesTaps()) return;
    UiSound::PlayTap();
    AdsManager::Instance().CheckAndShowInterstitial(InterAdType::NextStation);
    if (buyCount == 0) {
        NextCheckpoint();
    } else {
        StartUpgrade();
    }
}

// The first purchase (buyCount 0 to 1) hides its card and leaves the other on offer; the second (1
// to 2) goes to the upgrade without waiting for the next button.
void AbilityGiftEndCheckpoint::UpdateBuySuccess(AbilityGift& card) {
    if (!TakesTaps()) return;
    buyCount += 1;
    if (buyCount >= 2) {
        AdsManager::Instance().CheckAndShowInterstitial(InterAdType::NextStationChooseBothAbility);
        StartUpgrade();
        return;
    }
    AbilityGift* remaining = &card == abilityGift1.Get() ? abilityGift2.Get() : abilityGift1.Get();
    card.gameObject().SetActive(false);
    // Nothing is left to move when the other card is unset or both fields name the same card.
    if (!remaining || remaining == &card) return;
    // The balance has changed: the other card may now ask for a video.
    remaining->UpdatePrice();
    remaining->MoveToWorldX(0, kMoveToMiddleSeconds);
}

void AbilityGiftEndCheckpoint::StartUpgrade() {
    // Set before the station is called, so that a NextCheckpoint made from inside that call clears
    // the flag last and the screen does not stay locked.
    isUpgrading_ = true;
    SetTransparent(true);
    if (Station* station = LevelManager::Instance().station.Get()) {
        station->ShowUpgradeTable();
        return;
    }
    Log::Errorf("AbilityGiftEndCheckpoint '{}': LevelManager.station is not set; the gifts are applied "
                "without the upgrade table",
                gameObject().Name());
    // Without a station nobody else would apply the gifts or call NextCheckpoint, so both happen
    // here.
    AbilitesSystem::Instance().UpdateChooseAbilityGift();
    NextCheckpoint();
}

// The screen is hidden and its flags are reset before the action runs, so an action that calls
// Show again finds a clean state and its new action is not overwritten.
void AbilityGiftEndCheckpoint::NextCheckpoint() {
    gameObject().SetActive(false);
    isUpgrading_ = false;
    SetTransparent(false);
    // Once per Show: a second call (a second departure) finds nothing to run.
    auto action = std::exchange(nextCheckpointAction, nullptr);
    if (action) action();
}

void AbilityGiftEndCheckpoint::Cancel() {
    // Gifts are only held once a card was taken, which resolved the ability system.
    if (AbilitesSystem::Instantiated()) AbilitesSystem::Instance().abilityGiftSelects.clear();
    // Emptied first, so the NextCheckpoint below just hides and resets the screen.
    nextCheckpointAction = nullptr;
    NextCheckpoint();
}

void AbilityGiftEndCheckpoint::SetTransparent(bool transparent) {
    platform::CanvasGroup* group = canvasGroup.Get();
    // Reached when Show found no group on the object; the one added here is kept for later calls.
    if (!group) {
        group = &gameObject().AddComponent<platform::CanvasGroup>();
        canvasGroup = group;
    }
    group->alpha = transparent ? 0.0f : 1.0f;
    // Invisible, it still stays up over the in-level screen and swallows touches; only its own
    // buttons stop acting.
    group->interactable = !transparent;
    group->blocksRaycasts = true;
}

}  // namespace rg
