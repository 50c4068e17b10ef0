/*
 * Switches off contacts between bullets of the same side and keeps them on between a gun and an
 * enemy bullet.
 */
#include "combat/BulletLayers.h"

#include "platform/physics/PhysicsSystem.h"

namespace rg {

void BulletLayers::Configure(platform::PhysicsSystem& physics) {
    physics.SetLayerCollision(kGunBullets, kGunBullets, false);
    physics.SetLayerCollision(kEnemyBullets, kEnemyBullets, false);
    physics.SetLayerCollision(kGunBullets, kEnemyBullets, true);
}

}  // namespace rg
