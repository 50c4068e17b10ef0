/*
 * Adds up what the enemies of the earlier levels pay, walking the level table down to its enemy
 * groups and pricing each group by its enemy index. The prices are read from the enemies' data
 * files beforehand, and problems in those go to the caller's error list.
 */
#include "level/CampaignCoins.h"

#include "combat/MeleeGroundEnemyBuilder.h"
#include "combat/RangedFlyEnemyData.h"
#include "core/LevelData.h"

#include <algorithm>
#include <cstddef>

namespace rg {

EnemyCoins EnemyCoins::Load(platform::DataErrors& errors) {
    EnemyCoins coins;
    coins.byIndex[static_cast<std::size_t>(EnemyName::SpiderCreep1)] =
        MeleeGroundEnemyBuilder::LoadNumbers("SpiderCreep1", errors).coinReward;
    coins.byIndex[static_cast<std::size_t>(EnemyName::SpiderCreep2)] =
        MeleeGroundEnemyBuilder::LoadNumbers("SpiderCreep2", errors).coinReward;
    coins.byIndex[static_cast<std::size_t>(EnemyName::BatCreep)] = RangedFlyEnemyData::Load(errors).coinReward;
    return coins;
}

int CampaignCoins(const LevelData& table, const EnemyCoins& coins, int level) {
    int total = 0;
    // With 11 entries, level 5 counts levels 1 to 4, while level 50 is cut to 11 and counts 1 to
    // 10.
    const int last = std::min(level, static_cast<int>(table.levels.size()));
    for (int played = 1; played < last; ++played) {
        for (const CheckpointStation& checkpoint : table.levels[static_cast<std::size_t>(played)].checkpointStations) {
            for (const Wave& wave : checkpoint.waves) {
                for (const Turn& turn : wave.turns) {
                    for (const Enemy& group : turn.enemies) {
                        // A group whose index has no price, such as 0 or 4, adds nothing.
                        const bool known = group.index > 0 && group.index < static_cast<int>(coins.byIndex.size());
                        if (known) total += group.count * coins.byIndex[static_cast<std::size_t>(group.index)];
                    }
                }
            }
        }
    }
    return total;
}

}  // namespace rg
