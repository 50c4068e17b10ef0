#pragma once
// The main scene of railguard: every manager, pool, screen and scene object of a level, built in
// code with their designer values from tuning.json. The application calls this once, inside a
// Scene::Assembly, after it has made the scene's systems; when the assembly closes, the scene
// boots itself: the release switch sets the frame rate, the managers load the saved values and
// the screen manager opens the first loading screen, which ends on the home screen (or, on a
// first play, in level 1).

#include "app/GameTuning.h"
#include "app/SceneContext.h"

namespace rg::platform {
class Scene;
}

namespace rg::app {

void BuildGameScene(platform::Scene& scene, const SceneContext& context, const GameTuning& tuning);

}  // namespace rg::app
