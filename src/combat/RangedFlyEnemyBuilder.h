#pragma once
// Builds the bat for the enemy pool and for tests: the body with its skeleton and renderer, the
// health bar above it that shows while it changes, the point its bullets leave from, the
// trigger child (tag "Enemy") the bullets hit, and its numbers from assets/data/bat.json.
//
//   enemyPooling.templates[2] = RangedFlyEnemyTemplate();   // however the pool takes them

#include "combat/RangedFlyEnemy.h"
#include "combat/RangedFlyEnemyData.h"

#include "platform/JsonReader.h"
#include "platform/Prefab.h"
#include "platform/Scene.h"
#include "platform/anim/ParticleEffect.h"
#include "platform/anim/SkeletonData.h"

#include <memory>

namespace rg {

// The "bat" skeleton of assets/data/skeletons/bat.json; null with the problems in `errors`.
std::shared_ptr<const platform::SkeletonData> LoadBatSkeleton(platform::DataErrors& errors);

RangedFlyEnemy& BuildRangedFlyEnemy(platform::Scene& scene, platform::Transform* parent,
                                    std::shared_ptr<const platform::SkeletonData> skeleton,
                                    const RangedFlyEnemyData& data);

// Loads the skeleton and the numbers once; problems are logged and the defaults used.
platform::Prefab<BaseEnemy> RangedFlyEnemyTemplate();

// The bat's death effect (slot EnemyName::BatCreep of the death effects): a puff of violet
// tufts that fall away; it switches itself off when the last one fades.
platform::Prefab<platform::ParticleEffect> RangedFlyEnemyDeathFxTemplate();

}  // namespace rg
