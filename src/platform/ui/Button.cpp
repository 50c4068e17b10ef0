/*
 * The pointer handlers only record the pressed state or fire onClick, and ApplyTint derives the
 * colour from that state. LateUpdate runs it again, so a change to interactable or to a canvas
 * group shows without any notification.
 */
#include "platform/ui/Button.h"

#include "platform/GameObject.h"
#include "platform/ui/CanvasGroup.h"

namespace rg::platform {

bool Button::IsInteractable() const { return interactable && CanvasGroup::AllowsInteraction(gameObject()); }

void Button::Awake() { ApplyTint(); }

void Button::OnPointerDown(const PointerEventData&) {
    pressed_ = IsInteractable();
    ApplyTint();
}

void Button::OnPointerUp(const PointerEventData&) {
    pressed_ = false;
    ApplyTint();
}

void Button::OnPointerClick(const PointerEventData&) {
    if (!IsInteractable() || !isActiveAndEnabled()) return;
    onClick.Invoke();
}

void Button::LateUpdate() { ApplyTint(); }

void Button::OnDisable() {
    pressed_ = false;
    // Set directly because ApplyTint would pick disabledColor if the button were also not
    // interactable.
    if (Graphic* g = targetGraphic.Get()) g->SetStateTint(normalColor);
}

void Button::ApplyTint() {
    // The graphic may be added after the button.
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
    Graphic* g = targetGraphic.Get();
    if (!g) return;
    if (!IsInteractable()) {
        g->SetStateTint(disabledColor);
    } else {
        g->SetStateTint(pressed_ ? pressedColor : normalColor);
    }
}

}  // namespace rg::platform
