#include "app/GameScene.h"

#include "app/GameSceneBuilder.h"

namespace rg::app {

using namespace rg::platform;

GameObject& GameSceneBuilder::Object(const std::string& name, Transform* parent) {
    return scene_.CreateObject(name, parent);
}

GameObject& GameSceneBuilder::Point(const std::string& name, Transform& parent, Vector2 local) {
    GameObject& go = scene_.CreateObject(name, &parent);
    go.transform().SetLocalPosition({local.x, local.y, 0});
    return go;
}

void BuildGameScene(Scene& scene, const SceneContext& context, const GameTuning& tuning) {
    GameSceneBuilder builder(scene, context, tuning);
    // Managers first: the parts below set their references.
    builder.BuildManagers();
    builder.BuildView();
    builder.BuildPools();
    builder.BuildRide();
    // The canvas last, so the screens draw above the world.
    builder.BuildScreens();
}

}  // namespace rg::app
