#pragma once
// The bat's designer numbers (assets/data/bat.json): health, damage, rewards, speeds and its
// shooting rhythm and tour. Missing fields keep the class defaults; wrong ones are reported with
// the file and the field.

#include "combat/RangedFlyEnemy.h"

#include "platform/JsonReader.h"

#include <string>
#include <vector>

namespace rg {

struct RangedFlyEnemyData {
    int baseHp = 24;
    int baseDamage = 3;
    int coinReward = 2;
    int expSeedType = 1;
    int expSeedCount = 2;
    float speedMove = 3.5f;
    float attackDurrationTime = 2.5f;
    float delayAttackTime = 0.6f;
    float moveDurrationTime = 1.4f;
    float attackRange = 3.2f;
    float moveRange = 0.6f;
    std::vector<int> hourPosLoop{0, 2, 4, 6};

    static RangedFlyEnemyData FromJson(const nlohmann::json& json, const std::string& label,
                                       platform::DataErrors& errors);
    // assets/data/bat.json; the defaults (and the problems in `errors`) when it cannot be read.
    static RangedFlyEnemyData Load(platform::DataErrors& errors);

    void ApplyTo(RangedFlyEnemy& bat) const;
};

}  // namespace rg
