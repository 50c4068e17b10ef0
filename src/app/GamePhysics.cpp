/*
 * Makes a scene's physics system and sets the bullet layers on it before the caller takes
 * ownership.
 */
#include "app/GamePhysics.h"

#include "combat/BulletLayers.h"

#include "platform/physics/PhysicsSystem.h"

namespace rg::app {

std::unique_ptr<platform::PhysicsSystem> MakeGamePhysics(platform::Scene& scene) {
    auto physics = std::make_unique<platform::PhysicsSystem>(scene);
    BulletLayers::Configure(*physics);
    return physics;
}

}  // namespace rg::app
