/*
 * Moves the gunner's hands between its own object and the gun, and maps game events to skeleton
 * animations. All animation goes through Play; winning and losing hide the hands first.
 */
#include "combat/CharacterController.h"

#include "platform/Log.h"

namespace rg {

void CharacterController::SetHandPos(platform::Transform* parent,
                                     const std::vector<platform::Ref<platform::Transform>>& handPoses) {
    // Takes back every hand first, so one that gets no pose this time ends up hidden under the
    // gunner and not on the old parent.
    for (auto& hand : hands) {
        if (platform::GameObject* go = hand.Get()) {
            go->SetActive(false);
            go->transform().SetParent(&transform());
        }
    }
    if (handPoses.size() > hands.size()) {
        platform::Log::Errorf("CharacterController on '{}': {} hand poses but only {} hands; the extra poses stay empty",
                              gameObject().Name(), handPoses.size(), hands.size());
    }
    // Stops at the shorter list: with three poses and two hands, the third pose is only logged. A
    // missing hand or pose skips that pair.
    for (std::size_t i = 0; i < handPoses.size() && i < hands.size(); ++i) {
        platform::GameObject* go = hands[i].Get();
        const platform::Transform* pose = handPoses[i].Get();
        if (!go || !pose) continue;
        go->transform().SetPosition(pose->Position());
        go->SetActive(true);
        go->transform().SetParent(parent);
    }
    Play(holdOnAnim, true);
}

// Only hides the hands; they keep their parent until the next SetHandPos.
void CharacterController::CancelHand() {
    for (auto& hand : hands) {
        if (platform::GameObject* go = hand.Get()) go->SetActive(false);
    }
}

void CharacterController::SetAnimIdle() { Play(idleAnim, true); }

void CharacterController::SetAnimShoot() { Play(shootAnim, false); }

void CharacterController::Win() {
    CancelHand();
    Play(idleAnim, true);
}

void CharacterController::Lose() {
    CancelHand();
    Play(dieAnim, false);
}

void CharacterController::Play(const std::string& name, bool loop) {
    if (platform::SkeletonAnimation* skeleton = skeletonAnimation.Get()) skeleton->state().SetAnimation(0, name, loop);
}

}  // namespace rg
