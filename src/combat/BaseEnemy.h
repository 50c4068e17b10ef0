#pragma once
// The base of every regular enemy (the ground spiders and the flying bats). Declared with the
// operation the enemy pool calls when it sends an enemy out; the body comes with the enemies.

#include "platform/Component.h"

namespace rg {

class BaseEnemy : public platform::Component {
public:
    // Starts the enemy for this level from spawn point `spawnIndex`, with the level's damage
    // and health multipliers.
    virtual void StartMove(int /*spawnIndex*/, float /*damageRate*/, float /*hpRate*/) {}
};

}  // namespace rg
