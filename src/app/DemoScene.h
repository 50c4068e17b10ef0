#pragma once
// The scene railguard shows until the game's own scene exists: a small demo that exercises the
// engine layer. The application calls this once, inside a Scene::Assembly, after it has made the
// scene's systems.

#include "app/SceneContext.h"

namespace rg::platform {
class Scene;
}

namespace rg::app {

void BuildDemoScene(platform::Scene& scene, const SceneContext& context);

}  // namespace rg::app
