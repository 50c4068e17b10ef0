#pragma once
// A pool of bullets: the gun's bullet pool, and the inner pools of the enemies' bullet pool. A
// shown bullet is switched on (which starts its flight), placed, its trail played and its damage
// set.

#include "combat/BaseBullet.h"
#include "pools/GenericObjectActivePooling.h"

namespace rg {

class BulletActivePooling : public GenericObjectActivePooling<BaseBullet> {
public:
    void ShowBullet(platform::Vector3 point, int damage) override;
    void ShowBullet(platform::Vector3 point, platform::Vector3 rot, int damage) override;

private:
    BaseBullet* Place(platform::Vector3 point, const platform::Vector3* rot, int damage);
};

}  // namespace rg
