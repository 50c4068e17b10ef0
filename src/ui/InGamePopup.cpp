#include "ui/InGamePopup.h"

#include "core/GameManager.h"
#include "ui/UiSound.h"

namespace rg {

void InGamePopup::UpdateCoinUi(int currentCoin) {
    if (UnitUi* unit = currentCoinUnit.Get()) unit->UpdateText(currentCoin);
}

void InGamePopup::UpdateEggUi(int currentEgg) {
    if (UnitUi* unit = currentEggUnit.Get()) unit->UpdateText(currentEgg);
}

void InGamePopup::OnPauseClicked() {
    GameManager::Instance().PauseGame();
    UiSound::PlayTap();
}

void InGamePopup::Start() {
    // A screen without a pause button (a test's bare screen) just has nothing to wire.
    if (platform::Button* button = pauseButton.Get()) {
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener([this] { OnPauseClicked(); });
    }
}

}  // namespace rg
