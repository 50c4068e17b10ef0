#pragma once
// The trigger circle around the gun: counts the enemies inside it on the gun found among its
// parents.

#include "platform/Component.h"
#include "platform/Ref.h"

namespace rg {

class BaseGun;

class RangeCircle : public platform::Component {
public:
    platform::Ref<BaseGun> baseGun;

    void Start() override;
    void OnTriggerEnter2D(platform::Collider2D& other) override;
    void OnTriggerExit2D(platform::Collider2D& other) override;
    void ChangeEnemyInRangeCount(int offset);
};

}  // namespace rg
