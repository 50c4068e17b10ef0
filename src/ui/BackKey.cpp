/*
 * Turns Escape into a tap on one button, picked by checking the UiManager's screens in a fixed
 * order, topmost first. OnEnable registers the key listener, OnKey lets only Escape presses
 * through, Press picks the button and TapIfUncovered injects the touch. Because the tap travels
 * the normal pointer path, the button's own click handlers do the work and nothing is called
 * directly, except for the exit question on the home screen.
 */
#include "ui/BackKey.h"

#include "ui/UiManager.h"

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace rg {

using platform::Button;
using platform::InputSystem;
using platform::PointerPhase;

namespace {

bool Shown(const platform::GameObject* object) { return object && object->activeInHierarchy(); }

// Hands back the component so that a caller can test and use it in one if; an unset reference and
// an inactive object both give null.
template <typename T>
T* Shown(const platform::Ref<T>& screen) {
    T* component = screen.Get();
    return component && component->gameObject().activeInHierarchy() ? component : nullptr;
}

bool Shown(const platform::Ref<platform::GameObject>& object) { return Shown(object.Get()); }

}  // namespace

bool BackKey::TapIfUncovered(platform::Scene& scene, Button& button) {
    if (!button.gameObject().activeInHierarchy() || !button.isActiveAndEnabled() || !button.IsInteractable()) {
        return false;
    }
    InputSystem* input = InputSystem::Of(scene);
    platform::EventSystem* events = platform::EventSystem::Of(scene);
    if (!input || !events) return false;
    // One point serves the hit test and both injected events, so the tap lands where the test
    // looked.
    const platform::Vector2 center = platform::RectTransform::Of(button.gameObject()).ScreenRect().Center();
    // Uncovered: what a finger would hit there is the button or a part of it.
    const platform::Graphic* hit = events->Raycast(center);
    if (!hit) return false;
    // The hit may be the button's icon or label, so climb its parents; reaching the root without
    // meeting the button means something else covers it.
    const platform::Transform* node = &hit->transform();
    while (node && node != &button.transform()) node = node->Parent();
    if (!node) return false;
    input->InjectPointer({PointerPhase::Down, center});
    input->InjectPointer({PointerPhase::Up, center});
    return true;
}

bool BackKey::Press(platform::Scene& scene) {
    BackKey* key = scene.FindObjectOfType<BackKey>();
    return key && key->Press();
}

bool BackKey::Press() {
    UiManager& ui = UiManager::Instance();
    // Topmost first; the first one shown decides, even when it has nothing to do.
    if (Shown(ui.barrier) || Shown(ui.loadingPanel)) return false;
    if (Popup* popup = Shown(ui.confirmPopup)) return Tap(popup->confirmButton.Get());
    if (Shown(ui.loadingUi)) return false;
    if (Shown(ui.settingPopup)) return Tap(settingsCloseButton.Get());
    if (Shown(ui.countdownPause)) return false;
    if (Pause* pause = Shown(ui.pausePopup)) return Tap(pause->continueButton.Get());
    if (Shown(ui.revivalPopup) || Shown(ui.winPopup) || Shown(ui.abilityGiftEndCheckpoint) ||
        Shown(ui.selectAbilityPopup)) {
        return false;
    }
    if (InGamePopup* hud = Shown(ui.inGamePopup)) return Tap(hud->pauseButton.Get());
    // Passes on a copy, since the move below empties what it is given and onQuit must survive for
    // the next Escape.
    if (Shown(ui.homePage) && onQuit) {
        // The phone's back key on the home screen leaves the app, after the same question.
        std::function<void()> quit = onQuit;
        ui.ShowConfirmExitLevel(std::move(quit), nullptr);
        return true;
    }
    return false;
}

// A null button gives false, and Press returns that without trying a lower screen.
bool BackKey::Tap(Button* button) { return button && TapIfUncovered(scene(), *button); }

void BackKey::OnEnable() {
    input_ = InputSystem::Of(scene());
    if (input_) listener_ = input_->AddKeyListener([this](const platform::KeyEvent& key) { OnKey(key); });
}

// The stored pointer is only compared until the scene confirms it is still the live system, and
// only then used.
void BackKey::OnDisable() {
    // The input system may already be gone when the scene is torn down.
    if (input_ && InputSystem::Of(scene()) == input_) input_->RemoveKeyListener(listener_);
    input_ = nullptr;
    listener_ = 0;
}

void BackKey::OnKey(const platform::KeyEvent& key) {
    if (!key.down || key.key != platform::Key::Escape || !isActiveAndEnabled()) return;
    Press();
}

}  // namespace rg
