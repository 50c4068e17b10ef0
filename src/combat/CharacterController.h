#pragma once
// The gunner on the train: its hands on the gun and its animations. Declared with the operations
// the train and the level call; their bodies come with the gun itself.

#include "core/Singleton.h"

#include "platform/Ref.h"
#include "platform/Transform.h"

#include <vector>

namespace rg {

class CharacterController : public Singleton<CharacterController> {
public:
    void SetHandPos(platform::Transform* /*parent*/,
                    const std::vector<platform::Ref<platform::Transform>>& /*handPoses*/) {}
    void CancelHand() {}
    void SetAnimIdle() {}
    void SetAnimShoot() {}
    void Win() {}
    void Lose() {}
};

}  // namespace rg
