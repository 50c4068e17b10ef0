#pragma once
// Escape, the desktop's back key (a gamepad's B does the same through Press): it acts on the
// topmost thing shown, as a finger would on that thing's own back-out button.
//
//   the dialog             its confirm-styled button: OK on a notice, Cancel on the exit question
//   the settings panel     its close button
//   the pause screen       continue
//   the in-level screen    the pause button
//   the home screen        the exit question; leaving it quits the game (onQuit)
//
// A tap goes through the input system at the button's centre, so it lands only when the button
// is shown and nothing covers it (the tutorial). An ad card takes Escape itself, as its close
// button, before the game hears it. Screens that want a choice (the
// reels, the gifts, the result, the revival offer, the countdown) and the loading screen and the
// barrier take Escape and do nothing. It sits on the canvas and listens for the whole run.

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/input/InputSystem.h"
#include "platform/input/PointerEvent.h"
#include "platform/ui/Button.h"

#include <functional>

namespace rg {

class BackKey : public platform::Component {
public:
    // The settings panel's close button (scene data: the panel closes itself).
    platform::Ref<platform::Button> settingsCloseButton;
    // Quits the game; without it the home screen's exit question is not asked.
    std::function<void()> onQuit;

    // What Escape does now; says whether it did anything.
    bool Press();
    // Press() on the scene's back key, when it has one.
    static bool Press(platform::Scene& scene);

    // Taps `button` through the input system when it is shown, interactable and the topmost
    // thing under its centre; says whether it did.
    static bool TapIfUncovered(platform::Scene& scene, platform::Button& button);

    void OnEnable() override;
    void OnDisable() override;

private:
    void OnKey(const platform::KeyEvent& key);
    bool Tap(platform::Button* button);

    platform::InputSystem* input_ = nullptr;
    int listener_ = 0;
};

}  // namespace rg
