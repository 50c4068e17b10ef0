#pragma once
// Escape on the keyboard presses the pause button of the in-level screen, or on the pause
// screen its continue button, as a finger would: a press and a release at the button's centre
// go through the input system, so the tap reaches the button only when it is shown and nothing
// covers it (the countdown, the exit question, an ad). It sits on the in-level screen's object
// and listens while that screen is shown.

#include "platform/Component.h"
#include "platform/input/InputSystem.h"
#include "platform/input/PointerEvent.h"
#include "platform/ui/Button.h"

namespace rg {

class PauseKey : public platform::Component {
public:
    // Taps `button` through the input system when it is shown, interactable and the topmost
    // thing under its centre; says whether it did.
    static bool TapIfUncovered(platform::Scene& scene, platform::Button& button);

    void OnEnable() override;
    void OnDisable() override;

private:
    void OnKey(const platform::KeyEvent& key);
    // The pause screen's continue button while that screen is up, else the pause button.
    platform::Button* Target() const;

    platform::InputSystem* input_ = nullptr;
    int listener_ = 0;
};

}  // namespace rg
