/*
 * Keeps the object among its scene's systems for exactly its own lifetime, so the scene must
 * outlive it.
 */
#include "platform/assets/Resources.h"

#include "platform/Scene.h"

namespace rg::platform {

Resources::Resources(Scene& scene) : scene_(scene) { scene_.AddSystem(*this); }

Resources::~Resources() { scene_.RemoveSystem(*this); }

Resources* Resources::Of(const Scene& scene) { return scene.GetSystem<Resources>(); }

}  // namespace rg::platform
