#pragma once
// The base of the gun's and the enemies' bullets. Declared with the members the bullet pools set
// when they show a bullet; the flight and the hits come with the bullets themselves.

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/anim/ParticleEffect.h"

namespace rg {

class BaseBullet : public platform::Component {
public:
    // Damage of this bullet, set by the pool each time it is shown.
    int damage = 0;
    // Designer data: the bullet's own effect (its trail), played each time it is shown.
    platform::Ref<platform::ParticleEffect> fx;
};

}  // namespace rg
