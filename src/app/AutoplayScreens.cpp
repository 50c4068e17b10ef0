#include "app/AutoplayScreens.h"

#include "level/LevelManager.h"
#include "progression/AbilitesSystem.h"
#include "progression/AbilityController.h"
#include "progression/AbilityGift.h"
#include "progression/AbilityGiftEndCheckpoint.h"
#include "ui/Tutorial.h"
#include "ui/UiManager.h"

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"

#include <array>

namespace rg::app {

using namespace rg::platform;

namespace {

template <typename T>
bool Shown(const Ref<T>& screen) {
    const T* component = screen.Get();
    return component && component->gameObject().activeInHierarchy();
}

bool Shown(const Ref<GameObject>& object) {
    const GameObject* go = object.Get();
    return go && go->activeInHierarchy();
}

Button* IfPressable(const Ref<Button>& button) {
    Button* b = button.Get();
    return AutoplayScreens::Pressable(b) ? b : nullptr;
}

// The level the current game has of `type` (0 when never taken).
int TakenLevel(const AbilitesSystem& abilities, AbilityType type) {
    for (const auto& [taken, level] : abilities.abilitiesChoosed) {
        if (taken == type) return level;
    }
    return 0;
}

// Once every reel has stopped: the armed column whose ability the game has taken least (the
// leftmost of equals), to spread the build.
Button* ChooseReel(AutoplayMemory& memory) {
    AbilitesSystem& abilities = AbilitesSystem::Instance();
    Button* best = nullptr;
    int bestLevel = 0;
    AbilityType bestType{};
    for (std::size_t i = 0; i < abilities.scrollers.size(); ++i) {
        const AbilityController* column = abilities.scrollers[i].Get();
        if (!column) continue;
        if (column->IsSpinning()) return nullptr;
        Button* button = column->selectAbilityRepresentButton.Get();
        if (!column->IsArmed() || !AutoplayScreens::Pressable(button) || i >= abilities.selectAbilities.size()) {
            continue;
        }
        const AbilityType type = abilities.selectAbilities[i].abilityType;
        const int level = TakenLevel(abilities, type);
        if (!best || level < bestLevel) {
            best = button;
            bestLevel = level;
            bestType = type;
        }
    }
    if (best) ++memory.taken[static_cast<int>(bestType)];
    return best;
}

// A gift the coins pay for, else one the bot cannot afford through its video (once a card), else
// the next button.
Button* ChooseGift(const AbilityGiftEndCheckpoint& screen, AutoplayMemory& memory) {
    if (!screen.TakesTaps()) return nullptr;
    const std::array<Ref<AbilityGift>, 2> cards{screen.abilityGift1, screen.abilityGift2};
    for (const Ref<AbilityGift>& card : cards) {
        const AbilityGift* gift = card.Get();
        if (gift && gift->gameObject().activeInHierarchy() && gift->PaysWithCoins()) {
            if (Button* take = IfPressable(gift->watchAdsOrBuyButton)) return take;
        }
    }
    const int checkpoint = LevelManager::Instance().checkpointIndex;
    for (int i = 0; i < static_cast<int>(cards.size()); ++i) {
        const AbilityGift* gift = cards[static_cast<std::size_t>(i)].Get();
        if (!gift || !gift->gameObject().activeInHierarchy() || gift->PaysWithCoins()) continue;
        Button* watch = IfPressable(gift->watchAdsOrBuyButton);
        if (watch && memory.giftVideos.insert({memory.attempt, checkpoint, i}).second) return watch;
    }
    return IfPressable(screen.nextCheckpointButton);
}

// Replay a lost level; take the multiplier when it is free or its video at least triples the
// coins (one video a level); otherwise no thanks, once shown.
constexpr int kWorthyRate = 3;

Button* ChooseResult(const WinPopup& popup, AutoplayMemory& memory) {
    if (Button* replay = IfPressable(popup.replayButton)) return replay;
    if (popup.isFreeMoreReward) return IfPressable(popup.moreRewardButton);
    if (popup.currentRate >= kWorthyRate && memory.multiplierVideoAttempt != memory.attempt) {
        if (Button* more = IfPressable(popup.moreRewardButton)) {
            memory.multiplierVideoAttempt = memory.attempt;
            return more;
        }
    }
    return IfPressable(popup.noThankButton);
}

// The revival's video once a level; declined after that, or when it could not be watched.
Button* ChooseRevival(const Revival& offer, AutoplayMemory& memory) {
    if (memory.revivalVideoAttempt != memory.attempt) {
        if (Button* watch = IfPressable(offer.watchAdsButton)) {
            memory.revivalVideoAttempt = memory.attempt;
            return watch;
        }
    }
    return IfPressable(offer.closeButton);
}

}  // namespace

const char* ScreenName(Screen screen) {
    switch (screen) {
        case Screen::None: return "no screen";
        case Screen::Loading: return "loading";
        case Screen::Home: return "home";
        case Screen::Settings: return "settings";
        case Screen::Tutorial: return "tutorial";
        case Screen::InLevel: return "in-level";
        case Screen::AbilityChoice: return "ability choice";
        case Screen::Gifts: return "checkpoint gifts";
        case Screen::Revival: return "revival";
        case Screen::Result: return "result";
        case Screen::Pause: return "pause";
        case Screen::Countdown: return "countdown";
        case Screen::Confirm: return "confirm";
    }
    return "?";
}

Screen AutoplayScreens::Current(const Scene& scene) {
    const UiManager& ui = UiManager::Instance();
    // Topmost first: the overlays, then the popups, then the pages under them.
    if (Shown(ui.loadingUi)) return Screen::Loading;
    if (Shown(ui.confirmPopup)) return Screen::Confirm;
    if (Shown(ui.countdownPause)) return Screen::Countdown;
    if (Shown(ui.pausePopup)) return Screen::Pause;
    if (Shown(ui.revivalPopup)) return Screen::Revival;
    if (Shown(ui.winPopup)) return Screen::Result;
    if (Shown(ui.selectAbilityPopup)) return Screen::AbilityChoice;
    if (Shown(ui.abilityGiftEndCheckpoint)) return Screen::Gifts;
    if (TutorialOverlay(scene)) return Screen::Tutorial;
    if (Shown(ui.settingPopup)) return Screen::Settings;
    if (Shown(ui.homePage)) return Screen::Home;
    if (Shown(ui.inGamePopup)) return Screen::InLevel;
    return Screen::None;
}

GameObject* AutoplayScreens::TutorialOverlay(const Scene& scene) {
    for (Tutorial* tutorial : scene.Listed<Tutorial>()) {
        if (Scene::Found(*tutorial) && tutorial->isInTutorial) return &tutorial->gameObject();
    }
    return nullptr;
}

Button* AutoplayScreens::ButtonToPress(const Scene& /*scene*/, Screen screen, AutoplayMemory& memory) {
    const UiManager& ui = UiManager::Instance();
    switch (screen) {
        case Screen::Home:
            if (const Home* home = ui.homePage.Get()) return IfPressable(home->startLevelButton);
            return nullptr;
        case Screen::AbilityChoice:
            return ChooseReel(memory);
        case Screen::Gifts:
            if (const AbilityGiftEndCheckpoint* gifts = ui.abilityGiftEndCheckpoint.Get()) return ChooseGift(*gifts, memory);
            return nullptr;
        case Screen::Result:
            if (const WinPopup* popup = ui.winPopup.Get()) return ChooseResult(*popup, memory);
            return nullptr;
        case Screen::Revival:
            if (const Revival* offer = ui.revivalPopup.Get()) return ChooseRevival(*offer, memory);
            return nullptr;
        case Screen::Pause:
            if (const Pause* pause = ui.pausePopup.Get()) return IfPressable(pause->continueButton);
            return nullptr;
        case Screen::Confirm:
            // A notice's only button ("OK": no network, no video) closes it and the game goes on
            // as without the video; on the exit question it is the one that stays.
            if (const Popup* popup = ui.confirmPopup.Get()) return IfPressable(popup->confirmButton);
            return nullptr;
        default:
            return nullptr;
    }
}

bool AutoplayScreens::Pressable(const Button* button) {
    if (!button || !button->gameObject().activeInHierarchy() || !button->IsInteractable()) return false;
    const Rect rect = RectTransform::Of(const_cast<Button*>(button)->gameObject()).ScreenRect();
    return rect.width > 0 && rect.height > 0;
}

Vector2 AutoplayScreens::TapPoint(GameObject& object) { return RectTransform::Of(object).ScreenRect().Center(); }

}  // namespace rg::app
