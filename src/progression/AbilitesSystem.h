#pragma once
// The abilities taken in a level and their effects. Declared with the operations the game state
// calls; their bodies come with the ability system itself.

#include "core/Singleton.h"

namespace rg {

class AbilitesSystem : public Singleton<AbilitesSystem> {
public:
    void ResetAbilityChoosed() {}
    // Applies the gifts taken at the checkpoint and empties their list.
    void UpdateChooseAbilityGift() {}
};

}  // namespace rg
