#pragma once
// The physics layers of the bullets. A volley's gun bullets leave side by side and must not
// stop each other, nor need enemy bullets meet each other; a gun bullet still meets an enemy
// bullet and cancels it. The gun's range circle looks only for enemies, so bullets pass it
// without a contact. Everything else (enemies, the train, the boundaries) is on layer 0.

#include "platform/physics/PhysicsLayer.h"

namespace rg::platform {
class PhysicsSystem;
}

namespace rg {

struct BulletLayers {
    static constexpr platform::PhysicsLayer kGunBullets{1};
    static constexpr platform::PhysicsLayer kEnemyBullets{2};
    static constexpr platform::PhysicsLayer kRangeCircle{3};

    // Sets the bullets' and the range circle's rows of the layer matrix.
    static void Configure(platform::PhysicsSystem& physics);
};

}  // namespace rg
