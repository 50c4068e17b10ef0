#pragma once
// Holds every screen, popup and in-level element of the game. Declared with the members the game
// state uses; the rest comes with the screens.

#include "core/Singleton.h"
#include "progression/SelectAbilityPopup.h"
#include "ui/CountdownPause.h"
#include "ui/InGamePopup.h"
#include "ui/Pause.h"

#include "platform/Ref.h"

namespace rg {

class UiManager : public Singleton<UiManager> {
public:
    platform::Ref<InGamePopup> inGamePopup;
    platform::Ref<SelectAbilityPopup> selectAbilityPopup;
    platform::Ref<Pause> pausePopup;
    platform::Ref<CountdownPause> countdownPause;
};

}  // namespace rg
