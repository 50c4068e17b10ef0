#pragma once
// The abilities' icons: one round badge per ability, a coloured disc with a white glyph (three
// volleys, bullets side by side, a power arrow, a lightning bolt, a repair cross, a lit bomb),
// drawn as UI sprites. Register() adds them to the SpriteLibrary (again is harmless); the ability data names
// them in each ability's `sprite`.

#include <string>
#include <string_view>

namespace rg {

struct AbilityIcons {
    static constexpr const char* MultiShoot = "AbilityMultiShoot";
    static constexpr const char* DoubleShoot = "AbilityDoubleShoot";
    static constexpr const char* AttackBoost = "AbilityAttackBoost";
    static constexpr const char* AttackSpeedBoost = "AbilityAttackSpeedBoost";
    static constexpr const char* Heal = "AbilityHeal";
    static constexpr const char* DeathBomb = "AbilityDeathBomb";

    static void Register();
    // True for the name of one of the icons above (registered or not).
    static bool Has(std::string_view name);
    // "AbilityMultiShoot, AbilityDoubleShoot, ...", for messages.
    static std::string NameList();
};

}  // namespace rg
