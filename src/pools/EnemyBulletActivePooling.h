#pragma once
// The enemies' bullets: one inner pool (BulletActivePooling) per bullet template, indexed by
// EnemyBulletFx. A slot without a template shows nothing.

#include "combat/BaseBullet.h"
#include "pools/GenericNestedPooling.h"

namespace rg {

class EnemyBulletActivePooling : public GenericNestedPooling<BaseBullet> {
public:
    EnemyBulletActivePooling();

    void Show(int index, platform::Vector3 pos, int damage);
    void Show(int index, platform::Vector3 pos, platform::Vector3 rot, int damage);
};

}  // namespace rg
