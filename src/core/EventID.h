#pragma once
// The events of the game's event bus.

namespace rg {

enum class EventID {
    StartShoot = 0,     // the gun starts firing
    StopShoot = 1,      // the gun stops firing
    EnemyDeath = 2,     // a regular enemy died; the level controller counts the turn's living enemies
    TrainStopMove = 3,  // the train stands before a gate; melee enemies react
};

}  // namespace rg
