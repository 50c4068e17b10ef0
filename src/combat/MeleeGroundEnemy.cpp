/*
 * Runs the spider's attack as a chain in which each step starts the next when it completes: RunIn,
 * Attack, OnBiteComplete, Creep, a wait, then RunIn again. EnableStep starts the chain after a
 * short delay, and DisableStep cuts it by killing that delay and everything under MoveId. Damage
 * takes a separate path, from the skeleton's "Attack" event to the train, so its timing belongs to
 * the animation and not to the tweens.
 */
#include "combat/MeleeGroundEnemy.h"

#include "audio/SoundManager.h"
#include "core/EventDispatcherExtension.h"
#include "level/LevelManager.h"
#include "pools/ObjectPooling.h"
#include "train/TrainController.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenManager.h"

#include <cmath>

namespace rg {

using platform::Vector3;

static void PlaySound(SingleSoundFx fx) {
    if (auto* sounds = SoundManager::Instance()) sounds->PlaySingleSoundFx(fx, false);
}

platform::TweenId MeleeGroundEnemy::MoveId() const { return InstanceTweenId("MoveToTarget"); }

void MeleeGroundEnemy::StartStep() {
    if (!skeleton) return;
    platform::Ref<MeleeGroundEnemy> self(this);
    // The handler tests its Ref first, so an event that arrives after the enemy is gone does
    // nothing.
    skeleton->state().Event += [self](platform::TrackEntry&, const platform::AnimationEvent& e) {
        if (self) self->OnAnimationEvent(e);
    };
}

void MeleeGroundEnemy::EnableStep() {
    BaseEnemy::EnableStep();
    // Removing first keeps a repeated enable from registering the callback twice.
    if (trainStopCallback_) EventDispatcherExtension::RemoveListener(EventID::TrainStopMove, trainStopCallback_);
    EventDispatcherExtension::RegisterListener(EventID::TrainStopMove, trainStopCallback_);

    enterSequence_ = scene().tweens().NewSequence().AppendInterval(kEnterDelay).AppendCallback([this] {
        BeginAttacking();
    }).SetTarget(&transform());
}

void MeleeGroundEnemy::DisableStep() {
    BaseEnemy::DisableStep();
    if (trainStopCallback_) EventDispatcherExtension::RemoveListener(EventID::TrainStopMove, trainStopCallback_);
    // The entry delay does not carry MoveId, so it needs its own kill.
    enterSequence_.Kill();
    scene().tweens().Kill(MoveId());
}

void MeleeGroundEnemy::BeginAttacking() {
    auto& train = TrainController::Instance();
    if (spawnIndex <= kLastSideSpawnIndex) {
        attackTrain = &train.transform();
        offsetTrain = {platform::Random::Range(minMaxXOffsetSide.x, minMaxXOffsetSide.y),
                       platform::Random::Range(minMaxYOffsetSide.x, minMaxYOffsetSide.y), 0};
    } else {
        attackTrain = train.attackPoint;
        offsetTrain = {platform::Random::Range(minMaxXOffsetTrail.x, minMaxXOffsetTrail.y),
                       platform::Random::Range(minMaxYOffsetTrail.x, minMaxYOffsetTrail.y), 0};
    }
    if (skeleton && attackTrain) {
        const Vector3 to = attackTrain->Position() + offsetTrain - transform().Position();
        const float angle = std::atan2(to.y, to.x) * platform::math::Rad2Deg;
        Vector3 euler = skeleton->transform().LocalEulerAngles();
        // The body tilts by only part of the real angle: a target up and to the right at 45
        // degrees gives 45 / 2.5 = 18.
        skeleton->transform().SetLocalEulerAngles({euler.x, euler.y, angle / 2.5f});
    }
    RunIn();
    if (skeleton) skeleton->timeScale = 1;
}

void MeleeGroundEnemy::RunIn() {
    if (!attackTrain) {
        platform::Log::Warningf("MeleeGroundEnemy '{}': no train to attack", gameObject().Name());
        return;
    }
    MoveToTarget(attackTrain->Position() + offsetTrain, [this] { Attack(); }, 1);
}

void MeleeGroundEnemy::MoveToTarget(Vector3 target, platform::TweenCallback onArrive, float speedFactor) {
    // Being speed based, the tween takes units per second and not a duration: a speedMove of 2
    // with factor 0.2 creeps at 0.4.
    platform::tweens::DOMove(scene().tweens(), transform(), target, speedMove * speedFactor)
        .SetSpeedBased()
        .SetEase(platform::Ease::Linear)
        .SetId(MoveId())
        .OnComplete(std::move(onArrive));
}

void MeleeGroundEnemy::Attack() {
    // This branch queues no further move, so the spider stays on its spot until something calls
    // RunIn again, as OnTrainStopMove does.
    if (LevelManager::Instance().isTrainMovedToBeforeGate) {
        SetAnim(attackNotMoveAnim, true);
        return;
    }
    auto bite = SetAnim(attackAnim, false);
    AddAnim(moveAnim, true);
    // With no bite track there is no completion to wait for, so the retreat starts at once and the
    // chain goes on.
    if (!bite) {
        OnBiteComplete();
        return;
    }
    platform::Ref<MeleeGroundEnemy> self(this);
    bite->Complete += [self](platform::TrackEntry&) {
        if (self) self->OnBiteComplete();
    };
}

void MeleeGroundEnemy::OnBiteComplete() {
    // The bite can complete after the object was switched off; a move started then would shift an
    // inactive enemy.
    if (!gameObject().activeInHierarchy()) return;
    TweenTimeScale(0.7f, platform::Ease::InBack);
    backwardX = platform::Random::Range(minBackwardX, maxBackwardX);
    MoveToTarget(transform().Position() - Vector3{backwardX, 0, 0}, [this] {
        // An enemy that died during the retreat ends its chain here.
        if (currentHp <= 0) return;
        SetAnim(moveAnim, true);
        Creep();
    }, 1);
}

void MeleeGroundEnemy::Creep() {
    // With the default limits and a retreat of 1.5, the creep covers 1 to 1.5 units, so it never
    // passes the spot of the bite.
    const float d = platform::Random::Range(minForwardX, maxPercentForwardX * backwardX);
    MoveToTarget(transform().Position() + Vector3{d, 0, 0}, [this] {
        TweenTimeScale(1, platform::Ease::OutBack);
        // The wait carries MoveId like the moves do; otherwise it would outlive a kill and start a
        // second run-in beside the new one.
        scene().tweens().NewSequence().AppendInterval(delayToAttack).AppendCallback([this] {
            platform::Log::Info("Delay success -> Move to attack");
            RunIn();
        }).SetId(MoveId()).SetTarget(&transform());
    }, 0.2f);
}

void MeleeGroundEnemy::TweenTimeScale(float to, platform::Ease ease) {
    if (!skeleton) return;
    platform::SkeletonComponent* body = skeleton.Get();
    // Has no MoveId, so killing the moves lets a change of animation speed run to its end.
    scene().tweens().To<float>(body, [body] { return body->timeScale; }, [body](float v) { body->timeScale = v; }, to, 0.1f)
        .SetEase(ease);
}

void MeleeGroundEnemy::OnTrainStopMove() {
    isTrainStopped = true;
    // The old move or wait must go first, or two chains would pull at the same position.
    scene().tweens().Kill(MoveId());
    RunIn();
}

void MeleeGroundEnemy::OnAnimationEvent(const platform::AnimationEvent& e) {
    if (e.name != "Attack") return;
    PlaySound(SingleSoundFx::SpiderCreepAttackTrain);
    TrainController::Instance().TakeDamage(currentDamage, false);
    auto& pools = ObjectPooling::Instance();
    if (pools.enemyMeleeAttackFxPooling) {
        const Vector3 at = footTransform ? footTransform->Position() : transform().Position();
        pools.enemyMeleeAttackFxPooling->Show(static_cast<int>(enemyMeleeAttackFx), at);
    }
}

void MeleeGroundEnemy::PlaySoundHit() { PlaySound(SingleSoundFx::MeleeEnemyTakeDamage); }

void MeleeGroundEnemy::PlaySoundDeath() { PlaySound(SingleSoundFx::MeleeEnemyDeath); }

}  // namespace rg
