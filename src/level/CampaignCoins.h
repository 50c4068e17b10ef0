#pragma once
// The coins a campaign holds when it reaches a level: every enemy of the levels before it killed
// and paid, nothing spent and no multiplier. `railguard --level N` starts a profile with them, and
// the balance report shows them beside each level, so a start in the middle is not a rich one.
//
//   EnemyCoins coins = EnemyCoins::Load(errors);
//   int start = CampaignCoins(data.levelData, coins, 5);   // what levels 1 to 4 pay

#include "platform/JsonReader.h"

#include <array>

namespace rg {

struct LevelData;

// The coins one enemy of each type pays, by the level table's enemy index (entry 0 unused).
struct EnemyCoins {
    std::array<int, 4> byIndex{0, 1, 3, 2};

    // From the enemies' own data files (the spiders' and the bat's).
    static EnemyCoins Load(platform::DataErrors& errors);
};

// What levels 1 to level - 1 pay; 0 for level 1. Levels past the table count what the table has.
int CampaignCoins(const LevelData& table, const EnemyCoins& coins, int level);

}  // namespace rg
