/*
 * Each Show finds the inner pool of its index and passes the call on; the constructor sets the
 * template those inner pools are made from.
 */
#include "pools/EnemyBulletActivePooling.h"

#include "pools/BulletActivePooling.h"

namespace rg {

EnemyBulletActivePooling::EnemyBulletActivePooling() {
    poolingTemplate = PoolingTemplateOf<BulletActivePooling>("BulletActivePooling");
}

void EnemyBulletActivePooling::Show(int index, platform::Vector3 pos, int damage) {
    // With `true`, an empty slot is turned away before an inner pool is made for it.
    if (Pooling* pooling = PoolingForShow(index, true)) pooling->ShowBullet(pos, damage);
}

void EnemyBulletActivePooling::Show(int index, platform::Vector3 pos, platform::Vector3 rot, int damage) {
    if (Pooling* pooling = PoolingForShow(index, true)) pooling->ShowBullet(pos, rot, damage);
}

}  // namespace rg
