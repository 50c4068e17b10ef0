// The designer files read through the field reader: sounds, tuning, seeds, abilities, the bat's
// and the spiders' numbers. Every reader gets every input; each must refuse what is not its own.
#include "FuzzSupport.h"

#include "app/GameTuning.h"
#include "audio/SoundData.h"
#include "combat/MeleeGroundEnemyBuilder.h"
#include "combat/RangedFlyEnemyData.h"
#include "progression/AbilityData.h"
#include "progression/ExpSeedData.h"
#include "platform/JsonReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    rg::platform::DataErrors errors;
    const auto json = rg::platform::ParseJsonText(rg::fuzz::AsText(data, size), "fuzz.json", errors);
    if (!json) return 0;
    (void)rg::SoundData::FromJson(*json, "sounds.json", errors);
    (void)rg::app::GameTuning::FromJson(*json, "tuning.json", errors);
    (void)rg::ExpSeedData::Read(*json, "seeds.json", errors);
    const rg::AbilityAsset abilities = rg::AbilityAsset::FromJson(*json, "abilities.json", errors);
    (void)rg::CheckAbilityAsset(abilities);
    (void)rg::RangedFlyEnemyData::FromJson(*json, "bat.json", errors);
    (void)rg::MeleeGroundEnemyBuilder::ReadNumbers(*json, "SpiderCreep1", "enemies.json", errors);
    return 0;
}
