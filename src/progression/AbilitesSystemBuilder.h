#pragma once
// Sets up the ability system in the game scene: registers the ability icons, loads
// assets/data/abilities.json into the AbilitesSystem (the asset and defaultGens; a bad file logs
// every problem and falls back to the designer defaults) and gives the ability effect pool its
// death bomb template in slot AbilityFxType::DeathBomb. The three columns of the choice screen
// are set afterwards by whoever builds that screen (AbilitesSystem::scrollers).
//
//   AbilitesSystemBuilder::Build(abilitesSystem, abilitiesFxPooling);

#include "progression/AbilitesSystem.h"
#include "progression/AbilitiesFxPooling.h"
#include "progression/AbilityData.h"

#include "platform/Prefab.h"

namespace rg {

struct AbilitesSystemBuilder {
    // The bomb's art sorts just above the bullets' hit effects.
    static constexpr int kBombSorting = 46;

    static void Build(AbilitesSystem& system, AbilitiesFxPooling& fxPooling);
    // The same with an asset already loaded (tests, tools).
    static void Build(AbilitesSystem& system, AbilitiesFxPooling& fxPooling, const AbilityAsset& asset);
    // A death bomb: a dynamic, gravity-free body with a trigger circle (off until shown), the
    // DeathBombFx, its flash-and-ring art and a burst of sparks.
    static platform::Prefab<BaseFx> DeathBombTemplate(const DeathBombFxSettings& settings);
};

}  // namespace rg
