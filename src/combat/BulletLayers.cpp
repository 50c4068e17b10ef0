/*
 * Writes the contact rules for the bullet and range circle layers into the physics matrix; pairs
 * that involve layer 0 are left as they were.
 */
#include "combat/BulletLayers.h"

#include "platform/physics/PhysicsSystem.h"

namespace rg {

void BulletLayers::Configure(platform::PhysicsSystem& physics) {
    physics.SetLayerCollision(kGunBullets, kGunBullets, false);
    physics.SetLayerCollision(kEnemyBullets, kEnemyBullets, false);
    physics.SetLayerCollision(kGunBullets, kEnemyBullets, true);
    physics.SetLayerCollision(kRangeCircle, kGunBullets, false);
    physics.SetLayerCollision(kRangeCircle, kEnemyBullets, false);
    physics.SetLayerCollision(kRangeCircle, kRangeCircle, false);
}

}  // namespace rg
