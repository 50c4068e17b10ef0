#pragma once
// The gun's bullet (its object is tagged "CharacterBullet"). On an "Enemy" collider it is spent
// with the gun's impact effect and hurts the BaseEnemy on the parent of that collider's object;
// on a "Boss" collider, the BaseBoss on the collider's own object. The damage carries the
// bullet's random critical hit. A collider without its enemy or boss still spends the bullet.

#include "combat/BaseBullet.h"

namespace rg {

class Bullet : public BaseBullet {
public:
    void OnTriggerEnter2D(platform::Collider2D& other) override;

private:
    // Stops, puts the bullet away and shows the gun's impact where it was.
    void HitEffect();
};

}  // namespace rg
