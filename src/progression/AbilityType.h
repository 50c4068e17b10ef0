#pragma once
// The abilities a player can take in a level, the gens that group them and the visual effects
// some of them show. The values are fixed: analytics sends an ability's value in decimal, a gen's
// value is its index in the ability data and the border frames, an effect's value is its slot in
// the ability effect pool.

#include <optional>
#include <string_view>

namespace rg {

enum class AbilityType {
    MultiShoot = 1,        // more volleys per shot
    DoubleShoot = 3,       // more bullets side by side
    AttackBoost = 7,       // more damage
    AttackSpeedBoost = 8,  // shorter time between shots
    Heal = 11,             // restores part of the train's health
    DeathBomb = 18,        // killed enemies explode
};

enum class AbilityGenType {
    Bullets = 0,
    Boosts = 1,
    Healths = 2,
    Elementals = 3,
    Explosive = 4,
};

enum class AbilityFxType {
    DeathBomb = 0,
};

inline constexpr AbilityType kAllAbilityTypes[] = {
    AbilityType::MultiShoot, AbilityType::DoubleShoot, AbilityType::AttackBoost,
    AbilityType::AttackSpeedBoost, AbilityType::Heal, AbilityType::DeathBomb,
};
inline constexpr int kAbilityGenCount = 5;

// "MultiShoot" for AbilityType::MultiShoot; "?" for a value outside the list.
std::string_view AbilityTypeName(AbilityType type);
std::optional<AbilityType> AbilityTypeFromName(std::string_view name);
// "Bullets" for AbilityGenType::Bullets; "?" outside the list.
std::string_view AbilityGenTypeName(AbilityGenType gen);
std::optional<AbilityGenType> AbilityGenTypeFromName(std::string_view name);
// The effect of the same name as the ability, if it has one.
std::optional<AbilityFxType> AbilityFxTypeOf(AbilityType type);

}  // namespace rg
