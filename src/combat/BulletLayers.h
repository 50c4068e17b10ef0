#pragma once
// The physics layers of the bullets. A volley's gun bullets leave side by side and must not
// stop each other, nor need enemy bullets meet each other; a gun bullet still meets an enemy
// bullet and cancels it. Everything else (enemies, the train, the boundaries) is on layer 0.

#include "platform/physics/PhysicsLayer.h"

namespace rg::platform {
class PhysicsSystem;
}

namespace rg {

struct BulletLayers {
    static constexpr platform::PhysicsLayer kGunBullets{1};
    static constexpr platform::PhysicsLayer kEnemyBullets{2};

    // Sets the bullets' rows of the layer matrix.
    static void Configure(platform::PhysicsSystem& physics);
};

}  // namespace rg
