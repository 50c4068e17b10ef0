#pragma once
// A flying enemy's bullet. It carries no tag the game compares. On the train it deals its damage
// with no damage number; on a gun bullet ("CharacterBullet") both are put away. Either way it
// shows the impact effect of slot `enemyImpactFx` of the scene's enemy impact pool.

#include "combat/BaseBullet.h"
#include "combat/BaseEnemy.h"

namespace rg {

class EnemyBullet : public BaseBullet {
public:
    // Designer data: the slot of this bullet's impact in ObjectPooling.enemyImpactFxPooling.
    EnemyBulletFx enemyImpactFx{};

    void OnTriggerEnter2D(platform::Collider2D& other) override;

private:
    void EnemyHitEffect();
};

}  // namespace rg
