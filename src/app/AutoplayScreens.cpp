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
#include "platform/Random.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

#include <array>
#include <utility>
#include <vector>

namespace rg::app {

using namespace rg::platform;

namespace {

// A reference that leads to nothing counts as not shown, which is how screens absent from the
// scene drop out of Current.
template <typename T>
bool Shown(const Ref<T>& screen) {
    const T* component = screen.Get();
    return component && component->gameObject().activeInHierarchy();
}

// Overload for references to a game object itself, which is asked directly instead of through a
// component.
bool Shown(const Ref<GameObject>& object) {
    const GameObject* go = object.Get();
    return go && go->activeInHierarchy();
}

// Gives null for a button that is missing, hidden or disabled, so the choosers can fall through to
// their next option or wait.
Button* IfPressable(const Ref<Button>& button) {
    Button* b = button.Get();
    return AutoplayScreens::Pressable(b) ? b : nullptr;
}

// The level the current game has of `type` (0 when never taken).
int TakenLevel(const AbilitesSystem& abilities, AbilityType type) {
    // The abilities are searched in order and the first entry of the type gives the level.
    for (const auto& [taken, level] : abilities.abilitiesChoosed) {
        if (taken == type) return level;
    }
    return 0;
}

// Lower ranks first under the damage policy: volleys, then bullets side by side, then damage.
int DamageRank(AbilityType type) {
    switch (type) {
        case AbilityType::MultiShoot: return 0;
        case AbilityType::DoubleShoot: return 1;
        case AbilityType::AttackBoost: return 2;
        default: return 3;
    }
}

struct Column {
    Button* button = nullptr;
    AbilityType type{};
};

// Once every column is armed (a column still snapping cannot take the tap, so choosing before
// would only ever pick the first), the column the policy picks.
Button* ChooseReel(AutoplayMemory& memory) {
    AbilitesSystem& abilities = AbilitesSystem::Instance();
    std::vector<Column> columns;
    for (std::size_t i = 0; i < abilities.scrollers.size(); ++i) {
        const AbilityController* column = abilities.scrollers[i].Get();
        if (!column) continue;
        Button* button = column->selectAbilityRepresentButton.Get();
        if (column->IsSpinning() || !column->IsArmed() || !AutoplayScreens::Pressable(button)) return nullptr;
        if (i >= abilities.selectAbilities.size()) continue;
        columns.push_back({button, abilities.selectAbilities[i].abilityType});
    }
    if (columns.empty()) return nullptr;

    std::size_t pick = 0;
    switch (memory.policy) {
        case ChoicePolicy::First: break;
        case ChoicePolicy::Random: pick = static_cast<std::size_t>(Random::Range(0, static_cast<int>(columns.size()))); break;
        case ChoicePolicy::Least:
        case ChoicePolicy::Damage: {
            // (rank, level taken): the least taken within the best rank, the leftmost of equals.
            auto key = [&](const Column& c) {
                const int rank = memory.policy == ChoicePolicy::Damage ? DamageRank(c.type) : 0;
                return std::pair{rank, TakenLevel(abilities, c.type)};
            };
            for (std::size_t i = 1; i < columns.size(); ++i) {
                if (key(columns[i]) < key(columns[pick])) pick = i;
            }
            break;
        }
    }
    const int type = static_cast<int>(columns[pick].type);
    ++memory.taken[type];
    memory.levelChoices.push_back(type);
    return columns[pick].button;
}

// Every gift the coins pay for; else one video a checkpoint for a card they do not; then next.
// A card still popping in or sliding to the middle cannot be pressed yet, so the bot waits for it
// rather than leave the screen early.
Button* ChooseGift(const AbilityGiftEndCheckpoint& screen, AutoplayMemory& memory) {
    if (!screen.TakesTaps()) return nullptr;
    const std::array<Ref<AbilityGift>, 2> cards{screen.abilityGift1, screen.abilityGift2};
    std::vector<const AbilityGift*> shown;
    for (const Ref<AbilityGift>& card : cards) {
        const AbilityGift* gift = card.Get();
        if (!gift || !gift->gameObject().activeInHierarchy()) continue;
        if (!IfPressable(gift->watchAdsOrBuyButton)) return nullptr;
        shown.push_back(gift);
    }
    for (const AbilityGift* gift : shown) {
        if (gift->PaysWithCoins()) return gift->watchAdsOrBuyButton.Get();
    }
    const int checkpoint = LevelManager::Instance().checkpointIndex;
    if (!shown.empty() && memory.giftVideos.insert({memory.attempt, checkpoint}).second) {
        return shown.front()->watchAdsOrBuyButton.Get();
    }
    return IfPressable(screen.nextCheckpointButton);
}

// Replay a lost level; take the multiplier when it is free or its video at least triples the
// coins (one video a level); otherwise no thanks, once shown.
constexpr int kWorthyRate = 3;

Button* ChooseResult(const WinPopup& popup, AutoplayMemory& memory) {
    // A pressable replay button is what marks the lost layout here, so it is tried before the
    // rewards.
    if (Button* replay = IfPressable(popup.replayButton)) return replay;
    // A free multiplier is waited for: if its button is not pressable yet this gives null and does
    // not fall through to the refusal.
    if (popup.isFreeMoreReward) return IfPressable(popup.moreRewardButton);
    // A rate of 3 qualifies and 2 does not. Attempts count from 1 and the remembered one starts at
    // 0, so the first level can use its video.
    if (popup.currentRate >= kWorthyRate && memory.multiplierVideoAttempt != memory.attempt) {
        if (Button* more = IfPressable(popup.moreRewardButton)) {
            // Marked only when the button is really returned, so the try is kept if the button is
            // not ready.
            memory.multiplierVideoAttempt = memory.attempt;
            return more;
        }
    }
    return IfPressable(popup.noThankButton);
}

// The revival's video once a level; declined after that, or when it could not be watched.
Button* ChooseRevival(const Revival& offer, AutoplayMemory& memory) {
    // After the video has been asked for once in this attempt, the close button is the only choice
    // left.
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
    // Reached only for a value outside the enum, as each named screen returns above.
    return "?";
}

const char* PolicyName(ChoicePolicy policy) {
    switch (policy) {
        case ChoicePolicy::Least: return "least";
        case ChoicePolicy::First: return "first";
        case ChoicePolicy::Random: return "random";
        case ChoicePolicy::Damage: return "damage";
    }
    return "?";
}

namespace {
constexpr std::array kPolicies{ChoicePolicy::Least, ChoicePolicy::First, ChoicePolicy::Random, ChoicePolicy::Damage};
}  // namespace

std::optional<ChoicePolicy> ParsePolicy(std::string_view name) {
    for (ChoicePolicy policy : kPolicies) {
        if (name == PolicyName(policy)) return policy;
    }
    return std::nullopt;
}

std::string PolicyNames() {
    std::string out;
    for (ChoicePolicy policy : kPolicies) out += (out.empty() ? "" : ", ") + std::string(PolicyName(policy));
    return out;
}

// The first match wins, so the order of the tests matters: with the pause popup open over the ride
// both are active, and Pause must be found before InLevel.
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
    // Comes before the in-game page, so a tutorial running over the ride gets taps instead of
    // aiming.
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
            // A null reference and a button that is not ready give the same answer, so the bot
            // keeps asking until one can be pressed.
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
        // Loading, countdown and settings get no press. The tutorial and the ride also end here,
        // because the bot handles those itself.
        default:
            return nullptr;
    }
}

bool AutoplayScreens::Pressable(const Button* button) {
    if (!button || !button->gameObject().activeInHierarchy() || !button->IsInteractable()) return false;
    GameObject& object = const_cast<Button*>(button)->gameObject();
    const Rect rect = RectTransform::Of(object).ScreenRect();
    if (rect.width <= 0 || rect.height <= 0) return false;
    // The tap goes to whatever is drawn on top at the centre; the button must be it or hold it.
    const EventSystem* events = EventSystem::Of(button->scene());
    if (!events) return true;
    const Graphic* hit = events->Raycast(rect.Center());
    for (const Transform* at = hit ? &hit->transform() : nullptr; at; at = at->Parent()) {
        if (&at->gameObject() == &object) return true;
    }
    return false;
}

Vector2 AutoplayScreens::TapPoint(GameObject& object) { return RectTransform::Of(object).ScreenRect().Center(); }

}  // namespace rg::app
