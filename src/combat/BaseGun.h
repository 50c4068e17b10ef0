#pragma once
// The gun on the train: its balance record and a working copy that carries a level's boosts.
// Declared with the operations the game state calls; their bodies come with the gun itself.

#include "combat/BaseEnemy.h"
#include "core/GunData.h"
#include "pools/BulletActivePooling.h"

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Transform.h"

#include <vector>

namespace rg {

class BaseGun : public platform::Component {
public:
    // Where the gunner's hands hold the gun.
    std::vector<platform::Ref<platform::Transform>> handPoses;

    // The level controller aims the gun; the joystick is ignored.
    bool isAutoControlGun = false;

    // Designer data: the pool the gun's bullets come from.
    platform::Ref<BulletActivePooling> bulletPooling;

    void InitInfo(const GunInfo& /*gunInfo*/) {}
    // Turns the gun at once toward the enemy; nothing without one.
    void AutoRotateByEnemy(BaseEnemy* /*baseEnemy*/) {}
};

}  // namespace rg
