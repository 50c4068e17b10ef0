#pragma once
// Sits on the child object that carries an enemy's trigger collider (tagged "Enemy", the one the
// bullets, the gun's range circle and the death bomb detect) and hands the collider's trigger
// events to the enemy it belongs to.

#include "combat/BaseEnemy.h"

#include "platform/Ref.h"

namespace rg {

class ChildEnemy : public platform::Component {
public:
    // Designer data.
    platform::Ref<BaseEnemy> baseEnemy;

    void OnTriggerEnter2D(platform::Collider2D& other) override;
    void OnTriggerExit2D(platform::Collider2D& other) override;
};

// The ground spiders' child; nothing added.
class ChildMeleeGround : public ChildEnemy {};

}  // namespace rg
