#pragma once
// The abilities taken in a level and their effects. Declared with the operations the game state
// calls; their bodies come with the ability system itself.

#include "core/Singleton.h"
#include "progression/AbilityType.h"

namespace rg {

class AbilitesSystem : public Singleton<AbilitesSystem> {
public:
    void ResetAbilityChoosed() {}
    // The kill-triggered ability effects at the dead enemy's position.
    void ExecuteEnemyWhenDeath(platform::Vector3 /*position*/) {}
    // Applies the gifts taken at the checkpoint and empties their list.
    void UpdateChooseAbilityGift() {}
    // How many volleys (MultiShoot) or side-by-side bullets (DoubleShoot) a shot has; 1 without
    // the ability.
    int ShootCount(AbilityType /*type*/) const { return 1; }
};

}  // namespace rg
