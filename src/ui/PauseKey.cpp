/*
 * Turns a press of Escape into a tap on a button of the screen in front. While enabled, the
 * component holds one key listener on the scene's input system; OnKey filters the events, Target
 * picks the button and TapIfUncovered checks it and injects the pointer events. OnEnable and
 * OnDisable must stay paired, since the listener captures `this`.
 */
#include "ui/PauseKey.h"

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

// True means that the press and release were handed to the input system, not that a click handler
// has run.
bool PauseKey::TapIfUncovered(platform::Scene& scene, Button& button) {
    if (!button.gameObject().activeInHierarchy() || !button.isActiveAndEnabled() || !button.IsInteractable()) {
        return false;
    }
    InputSystem* input = InputSystem::Of(scene);
    platform::EventSystem* events = platform::EventSystem::Of(scene);
    if (!input || !events) return false;
    const platform::Vector2 center = platform::RectTransform::Of(button.gameObject()).ScreenRect().Center();
    // Uncovered: what a finger would hit there is the button or a part of it.
    const platform::Graphic* hit = events->Raycast(center);
    if (!hit) return false;
    // The hit is often a child, such as a pill's label or icon, so the walk climbs the parents
    // until it meets the button. From a graphic outside the button it runs past the root and ends
    // at null, which means covered.
    const platform::Transform* node = &hit->transform();
    while (node && node != &button.transform()) node = node->Parent();
    if (!node) return false;
    // Down and up share one point, so the pair reads as a tap and not as a drag.
    input->InjectPointer({PointerPhase::Down, center});
    input->InjectPointer({PointerPhase::Up, center});
    return true;
}

void PauseKey::OnEnable() {
    input_ = InputSystem::Of(scene());
    if (input_) listener_ = input_->AddKeyListener([this](const platform::KeyEvent& key) { OnKey(key); });
}

void PauseKey::OnDisable() {
    // The input system may already be gone when the scene is torn down.
    if (input_ && InputSystem::Of(scene()) == input_) input_->RemoveKeyListener(listener_);
    // Cleared so that a later disable without an enable removes nothing.
    input_ = nullptr;
    listener_ = 0;
}

void PauseKey::OnKey(const platform::KeyEvent& key) {
    // A key sends separate down and up events; acting on down alone gives one tap per press.
    if (!key.down || key.key != platform::Key::Escape || !isActiveAndEnabled()) return;
    if (Button* button = Target()) TapIfUncovered(scene(), *button);
}

Button* PauseKey::Target() const {
    UiManager& ui = UiManager::Instance();
    // Asked first because the pause button's own screen can still be active underneath. If the
    // pause screen is up but its continue button is unset, the result is null and Escape does
    // nothing; it does not fall back to the pause button.
    if (Pause* pause = ui.pausePopup.Get(); pause && pause->gameObject().activeInHierarchy()) {
        return pause->continueButton.Get();
    }
    const InGamePopup* hud = gameObject().GetComponent<InGamePopup>();
    return hud ? hud->pauseButton.Get() : nullptr;
}

}  // namespace rg
