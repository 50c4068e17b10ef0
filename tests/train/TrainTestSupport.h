#pragma once
// A scene with the game state, the event bus, an asset loader and the built train, started.

#include "core/EventDispatcher.h"
#include "core/GameManager.h"
#include "level/LevelManager.h"
#include "train/TrainBuilder.h"
#include "train/TrainController.h"
#include "train/TrainMovement.h"

#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/assets/AssetLoader.h"

#include "core/CoreTestSupport.h"
#include "platform/SceneTestSupport.h"

#include <gtest/gtest.h>

namespace rg::testing {

class TrainTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameManager::IsPauseGame = false;
        platform::DataErrors errors;
        skeleton_ = LoadTrainSkeleton(errors);
        ASSERT_TRUE(errors.empty()) << errors.front();
        ASSERT_TRUE(skeleton_);
    }

    // The train of a record with `hp`, after GameManager's start has reset it for a level.
    TrainController& Build(int hp = 100) {
        {
            platform::Scene::Assembly assembly(scene);
            scene.CreateObject("EventDispatcher").AddComponent<EventDispatcher>();
            GameManager& game = scene.CreateObject("GameManager").AddComponent<GameManager>();
            game.trainData.trains.push_back(TrainInfo{hp});
            game.gunData.guns.push_back(GunInfo{});
            game.trainExpData.exps = {0, 0, 10, 25};
            train = &BuildTrain(scene, nullptr, skeleton_);
            movement = train->movement.Get();
        }
        platform::testing::StepFrames(scene, 1);
        return *train;
    }

    // The train riding at its riding x with the healthy move animation, as after a departure.
    void Ride() {
        movement->StartMove();
        platform::testing::StepSeconds(scene, 2);
    }

    const std::string& Anim() const { return movement->CurrentAnimName(); }
    float X() const { return train->transform().Position().x; }
    bool Active(const platform::Ref<platform::ParticleEffect>& fx) const {
        return fx && fx->gameObject().activeSelf();
    }

    TempPrefs prefs;
    platform::Scene scene;
    platform::AssetLoader loader{scene};
    platform::ScopedLogCapture log;
    TrainController* train = nullptr;
    TrainMovement* movement = nullptr;

private:
    std::shared_ptr<const platform::SkeletonData> skeleton_;
};

}  // namespace rg::testing
