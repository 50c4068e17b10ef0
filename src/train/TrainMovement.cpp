/*
 * Plays the train's animations on one track and moves the train between its riding x and the
 * station's x = 0. StartMove begins the ride with animation, background, smoke force, glide and
 * sound; StopMove brings the train to 0 and then idles it and halts the background. The healthy or
 * damaged look is not stored anywhere: it is read from the name of the current animation, so the
 * order of animation calls matters. TrainController uses the same track for hits and breaks and
 * the same transform for knock-backs, which is why a new glide kills the tweens there first.
 */
#include "train/TrainMovement.h"

#include "audio/SoundManager.h"
#include "combat/BaseGun.h"
#include "combat/CharacterController.h"
#include "level/LevelManager.h"
#include "train/TrainController.h"
#include "view/ParallaxManager.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenManager.h"

#include <cmath>

namespace rg {

using platform::Log;

namespace {
// Closer than this to 0 counts as standing at the station's x.
constexpr float kAtZeroTolerance = 1e-4f;
}  // namespace

void TrainMovement::Start() { Skeleton(); }

platform::SkeletonAnimation* TrainMovement::Skeleton() {
    if (!skeleton) skeleton = GetComponent<platform::SkeletonAnimation>();
    return skeleton.Get();
}

platform::AnimationState::Entry TrainMovement::SetAnim(std::string_view animName, bool loop) {
    platform::SkeletonAnimation* body = Skeleton();
    if (!body) {
        Log::Errorf("TrainMovement on '{}': no skeleton to play '{}'", gameObject().Name(), animName);
        return nullptr;
    }
    // Replaces what plays on track 0, which ends the old entry. TrainController relies on that End
    // when something cuts its breaking animation short.
    return body->state().SetAnimation(0, animName, loop);
}

platform::AnimationState::Entry TrainMovement::AddAnim(std::string_view animName, bool loop) {
    platform::SkeletonAnimation* body = Skeleton();
    if (!body) {
        Log::Errorf("TrainMovement on '{}': no skeleton to queue '{}'", gameObject().Name(), animName);
        return nullptr;
    }
    // Queued on the same track as SetAnim, so it follows the animation playing there instead of
    // replacing it.
    return body->state().AddAnimation(0, animName, loop, 0);
}

const std::string& TrainMovement::CurrentAnimName() const {
    // Static, because the method returns a reference that must outlive the call.
    static const std::string kNone;
    const platform::SkeletonAnimation* body = skeleton.Get();
    return body ? body->AnimationName() : kNone;
}

// Only `moveState1Anim` leads to the healthy idle; any other current animation gives `idle2Anim`.
// A call while `idle1Anim` plays therefore switches to the damaged idle, which ChangeSmokeFx uses
// at the gate.
void TrainMovement::SetAnimIdleByState() {
    SetAnim(CurrentAnimName() == moveState1Anim ? idle1Anim : idle2Anim, true);
}

// The mirror of the idle choice: from `idle1Anim` the train rides healthy, from anything else
// damaged.
void TrainMovement::SetAnimMoveByState() {
    SetAnim(CurrentAnimName() == idle1Anim ? moveState1Anim : moveState2Anim, true);
}

void TrainMovement::RestoreHpState1() {
    // The test is on the text and its case, so an idle animation set by the scene needs "Idle" in
    // its name to be recognised.
    const bool idle = CurrentAnimName().find("Idle") != std::string::npos;
    SetAnim(idle ? idle1Anim : moveState1Anim, true);
}

void TrainMovement::RestoreHpState2() {
    const bool idle = CurrentAnimName().find("Idle") != std::string::npos;
    SetAnim(idle ? idle2Anim : moveState2Anim, true);
}

void TrainMovement::ResetState() {
    Skeleton();
    SetAnim(idle1Anim, true);
}

void TrainMovement::Revival() {
    // Asks the level and not the current name, which may still be the breaking animation's and
    // tells nothing of standing or riding.
    SetAnim(LevelManager::Instance().isTrainMovedToBeforeGate ? idle1Anim : moveState1Anim, true);
    PlaceHandsOnGun();
}

float TrainMovement::RidingX() const {
    const platform::Transform* target = trainTarget.Get();
    // Without a target the train rides at the station's x.
    return target ? target->Position().x : 0.0f;
}

void TrainMovement::StartMove() {
    SetAnimMoveByState();
    ParallaxManager::Instance().StartMove();

    auto& tweens = scene().tweens();
    if (platform::ParticleEffect* smoke = smokeTrainFx.Get()) {
        smoke->forceOverLifetime.enabled = true;
        // The two tweens below share this target, so earlier ones are killed once before both are
        // made; a kill between them would drop the first.
        tweens.KillTarget(smoke);
        platform::Ref<platform::ParticleEffect> fx(smoke);
        tweens
            .To<float>(
                smoke, [fx] { return fx ? fx->forceOverLifetime.xMultiplier : 0.0f; },
                [fx](float v) {
                    if (fx) fx->forceOverLifetime.xMultiplier = v;
                },
                forceSmokeFx.x, kSmokeForceRate)
            .SetSpeedBased();
        // The axes run as separate tweens at the same rate: from 0 to a force of 2 and 1, x takes
        // twice as long as y.
        tweens
            .To<float>(
                smoke, [fx] { return fx ? fx->forceOverLifetime.yMultiplier : 0.0f; },
                [fx](float v) {
                    if (fx) fx->forceOverLifetime.yMultiplier = v;
                },
                forceSmokeFx.y, kSmokeForceRate)
            .SetSpeedBased();
    }

    // A knock-back or a glide still running would fight this move.
    tweens.KillTarget(&transform());
    // Speed-based, so `kMoveSpeed` is units per second and the time depends on the distance to the
    // riding x.
    platform::tweens::DOMoveX(tweens, transform(), RidingX(), kMoveSpeed).SetSpeedBased();

    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySingleSoundFx(SingleSoundFx::TrainMoving, false);
    PlaceHandsOnGun();
}

void TrainMovement::StopMove(float moveTime) {
    SetAnimMoveByState();
    auto& tweens = scene().tweens();
    platform::Ref<TrainMovement> self(this);
    // With no way to go, the train just waits out `moveTime` before it idles, as long as the glide
    // would have taken.
    if (std::fabs(transform().Position().x) <= kAtZeroTolerance) {
        // Already at the station's x: the smoke keeps its force.
        tweens.NewSequence()
            .AppendInterval(moveTime)
            .AppendCallback([self] {
                if (TrainMovement* movement = self.Get()) {
                    movement->SetAnimIdleByState();
                    movement->StopBackground();
                }
            })
            .SetTarget(this);
        return;
    }
    tweens.KillTarget(&transform());
    // Here `moveTime` is a duration: from -0.8 in 2 s the train rolls at a steady 0.4 per second,
    // and from farther away it rolls faster.
    platform::tweens::DOMoveX(tweens, transform(), 0.0f, moveTime)
        .SetEase(platform::Ease::Linear)
        .OnComplete([self] {
            TrainMovement* movement = self.Get();
            if (!movement) return;
            movement->SetAnimIdleByState();
            movement->StopBackground();
            Log::Info("Set anim idle");
            movement->StopSmokeFly();
        });
}

void TrainMovement::StopBackground() {
    ParallaxManager& parallax = ParallaxManager::Instance();
    parallax.isCanParallax = false;
    parallax.currentSpeedMove = 0;
}

void TrainMovement::StartSmokeFly() { SetSmokeForce(forceSmokeFx.x, forceSmokeFx.y); }

void TrainMovement::StopSmokeFly() { SetSmokeForce(0, 0); }

// Sets the force at once, unlike the ramp in StartMove. With 0 and 0 the module stays enabled but
// no longer pushes the smoke.
void TrainMovement::SetSmokeForce(float x, float y) {
    platform::ParticleEffect* smoke = smokeTrainFx.Get();
    if (!smoke) return;
    smoke->forceOverLifetime.enabled = true;
    smoke->forceOverLifetime.xMultiplier = x;
    smoke->forceOverLifetime.yMultiplier = y;
}

void TrainMovement::PlaceHandsOnGun() {
    // The gun belongs to the controller, so the hands can be placed only after its `gun` has been
    // wired; without one they are left as they are.
    BaseGun* gun = TrainController::Instance().gun.Get();
    if (!gun) return;
    CharacterController::Instance().SetHandPos(&gun->transform(), gun->handPoses);
}

}  // namespace rg
