/*
 * Taking places the enemy but does not start it, which is left to the caller.
 */
#include "pools/EnemyMiniActivePooling.h"

#include "pools/EnemyPooling.h"

namespace rg {

BaseEnemy* EnemyMiniActivePooling::ShowAndReturn(platform::Vector3 point) {
    BaseEnemy* enemy = GetObjPossible();
    if (!enemy) return nullptr;
    enemy->transform().SetPosition(point);
    return enemy;
}

void EnemyMiniActivePooling::ReturnToPool(BaseEnemy& obj) {
    GenericObjectActivePooling::ReturnToPool(obj);
    // This switches the object off a second time, which changes nothing, and leaves `totalEnemy`
    // as it was.
    if (EnemyPooling* enemies = EnemyPooling::Instance()) enemies->ReturnToPool(obj);
}

}  // namespace rg
