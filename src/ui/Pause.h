#pragma once
// The pause screen over the frozen in-level screen: the abilities taken so far, a continue
// button (through the resume countdown back to play) and an exit button that asks first. The
// exit question's "Cancel" brings the pause screen back with its list rebuilt; leaving stops
// the gun, kills every tween, unfreezes the game, and hides the reset behind the loading screen
// while every enemy goes back to its pool and the level controller goes home.
//
// The game state shows it (GameManager::PauseGame, which also freezes the game); the buttons are
// wired when it first starts.

#include "progression/AbilityListUI.h"

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/ui/Button.h"

namespace rg {

class Pause : public platform::Component {
public:
    // Designer data.
    platform::Ref<AbilityListUI> abilityListUi;
    platform::Ref<platform::Button> continueButton;
    platform::Ref<platform::Button> exitLevelButton;

    // Switches the screen on and rebuilds the list of abilities.
    void Show();
    // Hides the screen and starts the resume countdown.
    void Continue();

    // The buttons' actions, as a press runs them (Tap first).
    void OnContinueClicked();
    void OnExitClicked();
    // Leaving the level once the question is answered so.
    void ExitLevel();

    void Start() override;
};

}  // namespace rg
