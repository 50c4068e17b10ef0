/*
 * Show makes sure the type's inner pool exists, takes an enemy from it and starts it, while the
 * search walks those same inner pools.
 */
#include "pools/EnemyPooling.h"

#include "pools/EnemyMiniActivePooling.h"

namespace rg {

EnemyPooling::EnemyPooling() { poolingTemplate = PoolingTemplateOf<EnemyMiniActivePooling>("EnemyMiniActivePooling"); }

void EnemyPooling::Show(const Enemy& enemy, platform::Vector3 pos, int spawnIndex) {
    CheckAndAddPooling(enemy.index);
    // Still null when the index was out of range, as no pool was made.
    Pooling* pooling = PoolingOf(enemy.index);
    if (!pooling) return;
    BaseEnemy* shown = pooling->ShowAndReturn(pos);
    if (!shown) return;
    totalEnemy += 1;
    // Called last, when the enemy is active and already at its spawn point.
    shown->StartMove(spawnIndex, enemy.damageRate, enemy.hpRate);
}

BaseEnemy* EnemyPooling::FindOneEnemyPossible() const {
    for (const auto& entry : poolingDicts) {
        const Pooling* pooling = entry.second.Get();
        if (!pooling) continue;
        for (const auto& ref : pooling->pools) {
            BaseEnemy* enemy = ref.Get();
            if (enemy && enemy->gameObject().activeInHierarchy()) return enemy;
        }
    }
    return nullptr;
}

}  // namespace rg
