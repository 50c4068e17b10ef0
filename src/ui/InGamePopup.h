#pragma once
// The in-level screen, shown instead of the home screen while a level is played: the train's
// experience bar, the progress bar, the coin and egg counters and the pause button, which
// freezes the game and opens the pause screen. The game state writes the counters on every
// change of the coins and the eggs.

#include "progression/ExpProcessUI.h"
#include "ui/TrainProcessUi.h"
#include "ui/UnitUi.h"

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/ui/Button.h"

namespace rg {

class InGamePopup : public platform::Component {
public:
    // Designer data.
    platform::Ref<ExpProcessUI> expProcessUi;
    platform::Ref<TrainProcessUi> trainProcessUi;
    platform::Ref<platform::Button> pauseButton;
    platform::Ref<UnitUi> currentEggUnit;
    platform::Ref<UnitUi> currentCoinUnit;

    void UpdateCoinUi(int currentCoin);
    void UpdateEggUi(int currentEgg);

    // The pause button's action: freeze and show the pause screen, then Tap.
    void OnPauseClicked();

    void Start() override;
};

}  // namespace rg
