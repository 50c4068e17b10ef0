#pragma once
// The assembly of the main scene, split by concern (GameSceneView.cpp: camera and background;
// GameSceneManagers.cpp: the managers and the release switch; GameScenePools.cpp: the pools and
// the sound; GameSceneRide.cpp: the train, the station and the spawn points; GameSceneScreens.cpp:
// the canvas and its screens). Each part sets the references the others need on the managers,
// so the order of the calls in BuildGameScene matters: managers first, then what they refer to.

#include "app/GameTuning.h"
#include "app/SceneContext.h"

#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/Scene.h"
#include "platform/Transform.h"

namespace rg {
class BaseGun;
class BulletActivePooling;
class EffectActivePooling;
class LevelManager;
class TrainController;
}  // namespace rg

namespace rg::app {

class GameSceneBuilder {
public:
    GameSceneBuilder(platform::Scene& scene, const SceneContext& context, const GameTuning& tuning)
        : scene_(scene), context_(context), tuning_(tuning) {}

    void BuildManagers();
    void BuildView();
    void BuildPools();
    void BuildRide();
    void BuildScreens();

private:
    void BuildArmedGun(TrainController& train);
    platform::GameObject& Object(const std::string& name, platform::Transform* parent = nullptr);
    platform::GameObject& Point(const std::string& name, platform::Transform& parent, platform::Vector2 local);

    platform::Scene& scene_;
    const SceneContext& context_;
    const GameTuning& tuning_;
    LevelManager* level_ = nullptr;  // set by BuildManagers
    // The gun's own pools, set by BuildPools and handed to the gun by BuildRide.
    BulletActivePooling* gunBullets_ = nullptr;
    EffectActivePooling* gunMuzzles_ = nullptr;
    EffectActivePooling* gunImpacts_ = nullptr;
    BaseGun* gun_ = nullptr;  // set by BuildRide; the joystick leans toward it
};

}  // namespace rg::app
