#pragma once
// The physics world of the main scene with the game's layer matrix (the bullets' rows, see
// combat/BulletLayers.h). The application and the whole-game tests make the scene's physics
// through this, before the scene is assembled, so both run the same matrix.
//
//   std::unique_ptr<platform::PhysicsSystem> physics = MakeGamePhysics(scene);

#include <memory>

namespace rg::platform {
class PhysicsSystem;
class Scene;
}  // namespace rg::platform

namespace rg::app {

// A physics system for `scene` with the game's layers; bullets fly with a gravity scale of 0.
std::unique_ptr<platform::PhysicsSystem> MakeGamePhysics(platform::Scene& scene);

}  // namespace rg::app
