/*
 * Translates abilities and gens to and from their names, and tells which ability has an effect.
 * Each pair of lookups shares one table, so the two directions can't disagree. An unknown value
 * gives "?" and an unknown name gives nullopt.
 */
#include "progression/AbilityType.h"

#include <iterator>

namespace rg {

namespace {

struct TypeName {
    AbilityType type;
    std::string_view name;
};
// Searched by value because the ability values have gaps; an ability without a row here reads "?".
constexpr TypeName kTypeNames[] = {
    {AbilityType::MultiShoot, "MultiShoot"},   {AbilityType::DoubleShoot, "DoubleShoot"},
    {AbilityType::AttackBoost, "AttackBoost"}, {AbilityType::AttackSpeedBoost, "AttackSpeedBoost"},
    {AbilityType::Heal, "Heal"},               {AbilityType::DeathBomb, "DeathBomb"},
};
// Indexed by the enum's value, so the order must match AbilityGenType.
constexpr std::string_view kGenNames[] = {"Bullets", "Boosts", "Healths", "Elementals", "Explosive"};

}  // namespace

std::string_view AbilityTypeName(AbilityType type) {
    for (const auto& entry : kTypeNames) {
        if (entry.type == type) return entry.name;
    }
    return "?";
}

std::optional<AbilityType> AbilityTypeFromName(std::string_view name) {
    for (const auto& entry : kTypeNames) {
        if (entry.name == name) return entry.type;
    }
    return std::nullopt;
}

std::string_view AbilityGenTypeName(AbilityGenType gen) {
    // A negative value turns into a huge index, so the single bound check rejects it too.
    const auto index = static_cast<std::size_t>(gen);
    return index < std::size(kGenNames) ? kGenNames[index] : "?";
}

std::optional<AbilityGenType> AbilityGenTypeFromName(std::string_view name) {
    for (std::size_t i = 0; i < std::size(kGenNames); ++i) {
        if (kGenNames[i] == name) return static_cast<AbilityGenType>(i);
    }
    return std::nullopt;
}

std::optional<AbilityFxType> AbilityFxTypeOf(AbilityType type) {
    if (type == AbilityType::DeathBomb) return AbilityFxType::DeathBomb;
    return std::nullopt;
}

}  // namespace rg
