#include "progression/SelectAbilityPopup.h"

#include "core/GameManager.h"
#include "level/LevelManager.h"

namespace rg {

void SelectAbilityPopup::Show(bool isStartSelect, int /*levelTrainIncreased*/) {
    if (!isStartSelect) return;
    GameManager::Instance().ContinueAll();
    LevelManager::Instance().StartMoveAndSpawnEnemy(true);
}

}  // namespace rg
