#pragma once
// Builds the experience seeds for the scene: a template per ExpSeedType (the seed with its gem
// art and its trail) and the seed pool holding them with the flight values, all from
// assets/data/seeds.json (ExpSeedData).
//
//   auto seeds = ExpSeedData::Load(platform::DataFile(ExpSeedData::kFileName), errors);
//   objectPooling.expsPooling = &ExpSeedBuilder::BuildPool(scene, &poolsRoot, *seeds);

#include "progression/ExpSeed.h"
#include "progression/ExpSeedData.h"
#include "progression/ExpsPooling.h"

#include "platform/Prefab.h"
#include "platform/Scene.h"

namespace rg {

struct ExpSeedBuilder {
    // World drawing order: above the enemies (20), below the bullets (40).
    static constexpr int kSeedSorting = 32;

    static platform::Prefab<ExpSeed> SeedTemplate(ExpSeedType type, const ExpSeedTemplateData& values);
    // Templates in ExpSeedType order and the pool's offsetTrain, startTime and endTime.
    static void Configure(ExpsPooling& pool, const ExpSeedData& data);
    // An object "ExpsPooling" under `parent` with a configured pool.
    static ExpsPooling& BuildPool(platform::Scene& scene, platform::Transform* parent, const ExpSeedData& data);
};

}  // namespace rg
