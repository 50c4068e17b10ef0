#pragma once
// The designer's ability asset (assets/data/abilities.json): the gens and their abilities with
// names, icons and selection caps, the lists saying when each ability acts, and each ability's
// effect numbers. Fields ending in Percent are fractions (0.1 is 10 %). Loading reports every
// problem with the file and the field; CheckAbilityAsset lists what the ability system relies on.

#include "progression/AbilityType.h"

#include "platform/JsonReader.h"

#include <string>
#include <vector>

namespace rg {

struct Ability {
    std::string name;  // the designer's label; the player reads DisplayName()
    AbilityGenType abilityGenType = AbilityGenType::Bullets;
    AbilityType abilityType = AbilityType::MultiShoot;
    std::string sprite;  // icon, a SpriteLibrary name
    int maxSelect = 0;   // how many times it can be taken through the reels; 0 is no cap

    // True when an ability already at `currentAbilityLevel` may not be offered again.
    bool IsMaxSelect(int currentAbilityLevel) const {
        return maxSelect > 0 && currentAbilityLevel >= maxSelect;
    }
    // The string table's name of the ability type ("ability.MultiShoot") in the language in use.
    std::string DisplayName() const;
    bool operator==(const Ability&) const = default;
};

struct AbilityGen {
    std::string name;
    AbilityGenType abilityGenType = AbilityGenType::Bullets;
    std::vector<Ability> abilities;
};

struct ShootAndDamage {
    float shootDurrationPercent = 0;
    float baseDamagePercent = 0;
};

// Effect numbers, one record per ability; named after the ability.
struct MultiShoot {
    std::vector<ShootAndDamage> shootAndDamagelevels;  // one per ability level
};
struct DoubleShoot {
    std::vector<float> baseDamagePercentLevels;  // one per ability level
};
struct AttackBoost {
    float baseDamagePercent = 0;
};
struct AttackSpeedBoost {
    float shootDurrationPercent = 0;
};
struct Heal {
    float restoreHpPercent = 0;
};
struct DeathBomb {
    float damageToNearEnemyPercent = 0;
    float radiusExplosion = 0;
};

struct AbilityData {
    std::vector<AbilityGen> abilityGens;  // one per gen, at the index of its value
    std::vector<AbilityType> effectSpawnBullet;
    std::vector<AbilityType> effectOnHitEnemyAbilities;
    std::vector<AbilityType> effectOnEnemyDeathAbilities;
    std::vector<AbilityType> effectImmediateAbilities;
    MultiShoot multiShoot;
    DoubleShoot doubleShoot;
    AttackBoost attackBoost;
    AttackSpeedBoost attackSpeedBoost;
    Heal heal;
    DeathBomb deathBomb;

    // The ability record of `type` (first found, gen by gen), or null.
    const Ability* Find(AbilityType type) const;
};

// The death bomb's growing blast.
struct DeathBombFxSettings {
    float startSizeCollider = 0.3f;  // world units
    float endSizeCollider = 2.2f;    // world units
    float scaleDuration = 0.35f;     // seconds
    float fxDuration = 0.6f;         // seconds the effect stays before going back to its pool
};

// Everything abilities.json holds: the asset, the gens the reels draw from and the bomb's blast.
struct AbilityAsset {
    AbilityData abilityData;
    std::vector<int> defaultGens;  // one entry per equal chance; a gen may repeat
    DeathBombFxSettings deathBombFx;

    static AbilityAsset FromJson(const nlohmann::json& json, const std::string& label,
                                 platform::DataErrors& errors);
    // assets/data/abilities.json; the built-in defaults (and the problems in `errors`) when it
    // cannot be read.
    static AbilityAsset Load(platform::DataErrors& errors);
    // The designer defaults, the same as the shipped file.
    static AbilityAsset Defaults();
};

// Removes one entry `gen` from a gen list, if it holds one.
void RemoveOneGen(std::vector<int>& gens, int gen);
// The gens the random columns of an offer draw from: `defaultGens` less one entry of the first
// column's gen, less one Explosive up to train level 4 and two Healths at level 1.
std::vector<int> GensForRandomColumns(const std::vector<int>& defaultGens, int firstGen, int trainLevel);

// What the ability system relies on, one message per problem, each starting with `label`: gens
// at the index of their value, unique ability types, effect lists only naming abilities with an
// effect, capped tables long enough, per-level tables not empty, and `defaultGens` leaving two
// gens with an offerable ability at every train level.
platform::DataErrors CheckAbilityAsset(const AbilityAsset& asset, const std::string& label = "abilities.json");
// Loads assets/data/abilities.json and checks it; every problem is appended to `errors`.
void CheckAbilityDataFile(platform::DataErrors& errors);

}  // namespace rg
