#pragma once
// The pool of one enemy type, an inner pool of EnemyPooling. A taken enemy is switched on (its
// enable step runs at its old position) and then put at the spawn point.

#include "combat/BaseEnemy.h"
#include "pools/GenericObjectActivePooling.h"

namespace rg {

class EnemyMiniActivePooling : public GenericObjectActivePooling<BaseEnemy> {
public:
    // Takes an enemy, puts it at `point` and returns it; null when none can be taken.
    BaseEnemy* ShowAndReturn(platform::Vector3 point) override;
    // Switches it off, then hands it to the enemy pool's own return.
    void ReturnToPool(BaseEnemy& obj) override;
};

}  // namespace rg
