/*
 * Both ShowBullet forms go through Place, which takes a bullet and sets it up, or does nothing
 * when none can be taken.
 */
#include "pools/BulletActivePooling.h"

namespace rg {

void BulletActivePooling::ShowBullet(platform::Vector3 point, int damage) { Place(point, nullptr, damage); }

void BulletActivePooling::ShowBullet(platform::Vector3 point, platform::Vector3 rot, int damage) {
    Place(point, &rot, damage);
}

BaseBullet* BulletActivePooling::Place(platform::Vector3 point, const platform::Vector3* rot, int damage) {
    BaseBullet* bullet = GetObjPossible();
    if (!bullet) return nullptr;
    bullet->transform().SetPosition(point);
    if (rot) bullet->transform().SetEulerAngles(*rot);
    if (platform::ParticleEffect* trail = bullet->fx.Get()) trail->Play();
    // GetObjPossible has already switched the bullet on, so its enable step ran before this value
    // was set.
    bullet->damage = damage;
    return bullet;
}

}  // namespace rg
