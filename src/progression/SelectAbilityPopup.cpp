/*
 * Opens and closes the ability choice screen and sets its texts. Both Show overloads only settle
 * the spin delay; Open then switches the object on, fills the title, hint and remaining count, and
 * hands over to the ability system. isShowed links the calls: it decides whether the machine pops
 * in and which delay applies, until Close clears it.
 */
#include "progression/SelectAbilityPopup.h"

#include "core/GameManager.h"
#include "core/Strings.h"
#include "progression/AbilitesSystem.h"

#include "platform/Scene.h"
#include "platform/tween/TransformTweens.h"

namespace rg {

std::string SelectAbilityPopup::LevelTitle(int trainLevel) {
    return Strings::Format(kLevelTitle, trainLevel);
}

void SelectAbilityPopup::Show(bool isStartSelect, int levelTrainIncreased) {
    Open(isStartSelect, levelTrainIncreased, delayScroll);
}

// With delayScroll 0.4 and delayScrollTime 0, a choice that follows on the open screen spins at
// once, while a fresh opening still waits 0.4 s.
void SelectAbilityPopup::Show(bool isStartSelect, int levelTrainIncreased, float delayScrollTime) {
    Open(isStartSelect, levelTrainIncreased, isShowed ? delayScrollTime : delayScroll);
}

void SelectAbilityPopup::Open(bool isStartSelect, int levelTrainIncreased, float delay) {
    const bool wasShowed = isShowed;
    gameObject().SetActive(true);
    if (!wasShowed) PopIn();
    if (platform::Text* label = title.Get()) {
        label->text = isStartSelect ? Strings::Get(kStartTitle) : LevelTitle(GameManager::Instance().currentTrainLevel);
    }
    if (platform::GameObject* hint = selectAbilityTextObj.Get()) hint->SetActive(!isStartSelect);
    if (platform::Text* remaining = abilityRemainingText.Get()) {
        const bool shown = !isStartSelect && levelTrainIncreased > 0;
        remaining->gameObject().SetActive(shown);
        if (shown) remaining->text = Strings::Format(kRemaining, levelTrainIncreased);
    }
    // Set before the offer: with nothing to spin, the ability system takes an ability and closes
    // the screen inside this call, and the flag must not outlive that.
    isShowed = true;
    AbilitesSystem::Instance().SetupDataScrollers(isStartSelect, delay);
}

void SelectAbilityPopup::Close() {
    GameManager::Instance().ContinueAll();
    gameObject().SetActive(false);
    isShowed = false;
}

void SelectAbilityPopup::PopIn() {
    platform::Transform* body = machine.Get();
    if (!body) return;
    platform::TweenManager& tweens = scene().tweens();
    // An earlier pop may still be running; two tweens would both drive the scale.
    tweens.KillTarget(body);
    body->SetLocalScale({0.82f, 0.82f, 1});
    platform::tweens::DOScale(tweens, *body, platform::Vector3{1, 1, 1}, 0.28f).SetEase(platform::Ease::OutBack);
}

}  // namespace rg
