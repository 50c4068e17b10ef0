#pragma once
// Builds the train for the main scene and for tests: the locomotive and gun wagon with their
// skeleton and renderer, the movement, the health with its bar over the train, the chimney smoke,
// the damage smokes and the effects, the gun with its hand positions, the attack point, and the
// riding position `trainTarget` (a separate object under `parent`, since the train moves).
//
//   TrainController& train = BuildTrain(scene, world);
//   RegisterHealingFx(*AssetLoader::Of(scene));   // the template healing loads by key
//
// Designer values the scene sets afterwards: the train's height (its y), the riding x (the
// target's x), `movement.forceSmokeFx`, the animation names, `healBar.durrationFillAmount`.

#include "train/TrainController.h"

#include "platform/JsonReader.h"
#include "platform/Prefab.h"
#include "platform/Scene.h"
#include "platform/anim/ParticleEffect.h"
#include "platform/anim/SkeletonData.h"
#include "platform/assets/AssetLoader.h"

#include <memory>

namespace rg {

struct TrainLayout {
    float y = -2.2f;        // the rails' height
    float ridingX = -0.8f;  // where the train rides; it stands at x = 0 at a station
};

// The "train" skeleton of assets/data/skeletons/train.json; null with the problems in `errors`.
std::shared_ptr<const platform::SkeletonData> LoadTrainSkeleton(platform::DataErrors& errors);

TrainController& BuildTrain(platform::Scene& scene, platform::Transform* parent,
                            std::shared_ptr<const platform::SkeletonData> skeleton, TrainLayout layout = {});
// Loads the skeleton itself; a problem is logged and the train is built without animations.
TrainController& BuildTrain(platform::Scene& scene, platform::Transform* parent, TrainLayout layout = {});

// Green sparkles rising around the train for 1.5 s.
platform::Prefab<platform::ParticleEffect> HealingFxTemplate();
// Registers HealingFxTemplate under TrainController::kHealingFxKey.
void RegisterHealingFx(platform::AssetLoader& loader);

}  // namespace rg
