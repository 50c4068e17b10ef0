#pragma once
// The gunner on the train: its animations, and its hands, which it puts on the gun (under the
// gun's transform, so they turn with it) while the train rides and drops when the ride ends.

#include "core/Singleton.h"

#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/Transform.h"
#include "platform/anim/SkeletonAnimation.h"

#include <string>
#include <vector>

namespace rg {

class CharacterController : public Singleton<CharacterController> {
public:
    std::vector<platform::Ref<platform::GameObject>> hands;
    platform::Ref<platform::SkeletonAnimation> skeletonAnimation;
    std::string idleAnim = "idle";
    std::string holdOnAnim = "hold";
    std::string dieAnim = "die";
    std::string shootAnim = "shoot";

    // Hand i goes to handPoses[i] under `parent`; needs at least as many hands as poses.
    void SetHandPos(platform::Transform* parent, const std::vector<platform::Ref<platform::Transform>>& handPoses);
    void CancelHand();
    void SetAnimIdle();
    void SetAnimShoot();
    void Win();
    void Lose();

private:
    void Play(const std::string& name, bool loop);
};

}  // namespace rg
