#pragma once
// The game's sound effects. A value is also the index of the effect's record in the sound
// manager's table (assets/data/sounds.json lists the records in this order), so values are
// fixed: add new effects at the end.

#include <array>
#include <optional>
#include <string_view>

namespace rg {

enum class SingleSoundFx : int {
    Tap = 0,
    CollectCoin = 1,
    Win = 2,
    Lose = 3,
    TrainGunShoot = 4,
    GunnerYellowShoot = 5,
    BazookaShoot = 6,
    ImpostorSurprise = 7,
    Foot = 8,
    BatCreepAttack = 9,
    MeleeEnemyTakeDamage = 10,
    BossSpiderHitTrain = 11,
    SpiderCreepAttackTrain = 12,
    MeleeEnemyDeath = 13,
    TrainMoving = 14,
    UpgradeTrain = 15,
    GateOpen = 16,
    TrainLevelUp = 17,
    ExpSeedMoveToTrain = 18,
    TrainTakeDamage = 19,
    Warning = 20,
    RollAbility = 21,
    SnapAbility = 22,
    TrainBreak = 23,
    RevivePopup = 24,
    Firework = 25,
    ReviveSuccess = 26,
    WoodDrop = 27,
    WoodUp = 28,
    CollectEggSuccess = 29,
    CountdownNormal = 30,
    CountdownLast = 31,
    Healing = 32,
    RangedEnemyTakeDamage = 33,
    RangedEnemyDeath = 34,
    AppearBoss = 35,
};

inline constexpr int kSingleSoundFxCount = 36;

// Names by value.
inline constexpr std::array<std::string_view, kSingleSoundFxCount> kSingleSoundFxNames = {
    "Tap",
    "CollectCoin",
    "Win",
    "Lose",
    "TrainGunShoot",
    "GunnerYellowShoot",
    "BazookaShoot",
    "ImpostorSurprise",
    "Foot",
    "BatCreepAttack",
    "MeleeEnemyTakeDamage",
    "BossSpiderHitTrain",
    "SpiderCreepAttackTrain",
    "MeleeEnemyDeath",
    "TrainMoving",
    "UpgradeTrain",
    "GateOpen",
    "TrainLevelUp",
    "ExpSeedMoveToTrain",
    "TrainTakeDamage",
    "Warning",
    "RollAbility",
    "SnapAbility",
    "TrainBreak",
    "RevivePopup",
    "Firework",
    "ReviveSuccess",
    "WoodDrop",
    "WoodUp",
    "CollectEggSuccess",
    "CountdownNormal",
    "CountdownLast",
    "Healing",
    "RangedEnemyTakeDamage",
    "RangedEnemyDeath",
    "AppearBoss",
};

// "Tap" for Tap; "?" for a value outside the enumeration.
constexpr std::string_view SingleSoundFxName(SingleSoundFx fx) {
    const int value = static_cast<int>(fx);
    return value >= 0 && value < kSingleSoundFxCount ? kSingleSoundFxNames[static_cast<std::size_t>(value)] : "?";
}

constexpr std::optional<SingleSoundFx> ParseSingleSoundFx(std::string_view name) {
    for (int i = 0; i < kSingleSoundFxCount; ++i) {
        if (kSingleSoundFxNames[static_cast<std::size_t>(i)] == name) return static_cast<SingleSoundFx>(i);
    }
    return std::nullopt;
}

}  // namespace rg
