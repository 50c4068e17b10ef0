#pragma once
// The train's movement along the screen's x axis (between x = 0 at a station and its riding
// position), its skeletal animation and its chimney smoke. The train has two looks, healthy (1)
// and damaged (2), each with an idle and a move animation. Switching between idle and move keeps
// the healthy look only from the exact healthy animation of the other kind; from anything else
// (a damaged animation, the same kind, a hit) it lands in the damaged look, which is how the
// train enters the damaged look when its health first falls to half.

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/Transform.h"
#include "platform/anim/AnimationState.h"
#include "platform/anim/ParticleEffect.h"
#include "platform/anim/SkeletonAnimation.h"

#include <string>
#include <string_view>

namespace rg {

class TrainMovement : public platform::Component {
public:
    // Rates of the ride's start.
    static constexpr float kMoveSpeed = 4;        // world units per second
    static constexpr float kSmokeForceRate = 4;   // force multiplier units per second

    // Designer data.
    platform::Ref<platform::Transform> trainTarget;  // its x is the riding position
    platform::Ref<platform::SkeletonAnimation> skeleton;
    std::string idle1Anim = "Idle1";
    std::string idle2Anim = "Idle2";
    std::string moveState1Anim = "Move1";
    std::string moveState2Anim = "Move2";
    platform::Ref<platform::ParticleEffect> smokeTrainFx;
    platform::Vector3 forceSmokeFx{-6.0f, 0.6f, 0};

    // Sets the animation on track 0 at once; null when the train has no skeleton.
    platform::AnimationState::Entry SetAnim(std::string_view animName, bool loop);
    // Queues it after the current one, with no extra delay.
    platform::AnimationState::Entry AddAnim(std::string_view animName, bool loop);
    // The animation on track 0, empty when none plays.
    const std::string& CurrentAnimName() const;

    void SetAnimIdleByState();
    void SetAnimMoveByState();
    void RestoreHpState1();
    void RestoreHpState2();
    void ResetState();
    void Revival();

    void StartMove();
    // Brings the train to x = 0 and to idle in `moveTime` seconds.
    void StopMove(float moveTime);
    void StartSmokeFly();
    void StopSmokeFly();

    // `skeleton`, taken from the same object when it is not set.
    platform::SkeletonAnimation* Skeleton();
    // The x of `trainTarget`, or 0 without one.
    float RidingX() const;

    void Start() override;

private:
    void PlaceHandsOnGun();
    void StopBackground();
    void SetSmokeForce(float x, float y);
};

}  // namespace rg
