#pragma once
// A scene for the ability system tests: the game state at a chosen train level, a train with
// 100 health and a bare gun (damage 10, one shot a second), and the ability system holding the
// test's asset. Nothing is stepped until the test steps it.

#include "combat/BaseGun.h"
#include "core/EventDispatcher.h"
#include "core/GameManager.h"
#include "core/ListExtension.h"
#include "progression/AbilitesSystem.h"
#include "train/TrainController.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/assets/AssetLoader.h"

#include "core/CoreTestSupport.h"
#include "platform/SceneTestSupport.h"

#include <gtest/gtest.h>

namespace rg::testing {

class AbilityScene {
public:
    TempPrefs prefs;
    platform::ScopedLogCapture log;
    platform::Scene scene;
    platform::AssetLoader loader{scene};
    GameManager* game = nullptr;
    TrainController* train = nullptr;
    BaseGun* gun = nullptr;
    AbilitesSystem* abilities = nullptr;

    explicit AbilityScene(const AbilityAsset& asset = AbilityAsset::Defaults(), int trainLevel = 1) {
        GameManager::IsPauseGame = false;
        platform::Scene::Assembly assembly(scene);
        scene.CreateObject("EventDispatcher").AddComponent<EventDispatcher>();
        game = &scene.CreateObject("GameManager").AddComponent<GameManager>();
        game->currentTrainLevel = trainLevel;
        train = &scene.CreateObject("Train").AddComponent<TrainController>();
        train->trainInfo = TrainInfo{100};
        train->currentInfo = TrainInfo{100};
        train->currentHp = 100;
        gun = &scene.CreateObject("Gun").AddComponent<BaseGun>();
        gun->InitInfo(GunInfo{GunName::AF1, 10, 1.0f, 0, 0});
        train->gun = gun;
        abilities = &scene.CreateObject("AbilitesSystem").AddComponent<AbilitesSystem>();
        abilities->SetAsset(asset);
    }

    void Step(double seconds) { platform::testing::StepSeconds(scene, seconds); }
};

}  // namespace rg::testing
