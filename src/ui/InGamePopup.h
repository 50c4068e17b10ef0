#pragma once
// The in-level screen: the experience bar, the progress bar, the coin and egg counters and the
// pause button. Declared with the members the game state uses; their bodies come with the screen.

#include "progression/ExpProcessUI.h"
#include "ui/TrainProcessUi.h"

#include "platform/Component.h"
#include "platform/Ref.h"

namespace rg {

class InGamePopup : public platform::Component {
public:
    platform::Ref<ExpProcessUI> expProcessUi;
    platform::Ref<TrainProcessUi> trainProcessUi;

    void UpdateCoinUi(int /*currentCoin*/) {}
    void UpdateEggUi(int /*currentEgg*/) {}
};

}  // namespace rg
