#pragma once
// The enemies of a level: one inner pool (EnemyMiniActivePooling) per enemy type, the type being
// the level table's `Enemy.index`. The spawner sends every enemy out through Show; the auto aim
// asks FindOneEnemyPossible for a target. Reached through Instance(), set when it awakes.

#include "combat/BaseEnemy.h"
#include "core/LevelData.h"
#include "pools/GenericNestedPooling.h"

#include "platform/Ref.h"

namespace rg {

class EnemyPooling : public GenericNestedPooling<BaseEnemy> {
public:
    // +1 for every enemy shown, -1 for every EnemyDeath(); nothing reads it.
    int totalEnemy = 0;

    EnemyPooling();

    static EnemyPooling* Instance() { return instance_.Get(); }

    // Takes an enemy of type `enemy.index` (its inner pool made on first use, the slot not tested
    // first), puts it at `pos` and starts it with the group's multipliers.
    void Show(const Enemy& enemy, platform::Vector3 pos, int spawnIndex);
    void EnemyDeath() { totalEnemy -= 1; }
    // The first enemy active in the hierarchy: inner pools in creation order, each in list order.
    // Distance plays no part. Null when no enemy is out.
    BaseEnemy* FindOneEnemyPossible() const;

    void Awake() override { instance_ = this; }

private:
    inline static platform::Ref<EnemyPooling> instance_;
};

}  // namespace rg
