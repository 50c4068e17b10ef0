#pragma once
// The walking spider: runs from its spawn point to a spot beside (spawn points 0 to 3) or behind
// the train, bites on its attack animation's "Attack" event, backs off, creeps forward, waits and
// runs in again until it dies. While the train stands before a gate it bites in place in a loop.
// Every move is a tween of its position with the id "<instance id>MoveToTarget".

#include "combat/BaseEnemy.h"
#include "core/EventCallback.h"

#include "platform/tween/TweenHandle.h"

namespace rg {

class MeleeGroundEnemy : public BaseEnemy {
public:
    // Designer data.
    platform::Ref<platform::Transform> footTransform;
    EnemyMeleeAttackFx enemyMeleeAttackFx = EnemyMeleeAttackFx::SpiderCreep1;
    std::string attackNotMoveAnim = "attackLoop";
    float minBackwardX = 1;
    float maxBackwardX = 2;
    float minForwardX = 1;
    float maxPercentForwardX = 1;
    float delayToAttack = 2;
    platform::Vector2 minMaxXOffsetSide{-1.2f, 1.2f};
    platform::Vector2 minMaxYOffsetSide{-0.9f, -0.5f};
    platform::Vector2 minMaxXOffsetTrail{-1.0f, -0.2f};
    platform::Vector2 minMaxYOffsetTrail{-0.4f, 0.4f};

    // Run time.
    float backwardX = 0;
    bool isTrainStopped = false;  // set by TrainStopMove

    // The highest spawn index that attacks from the side.
    static constexpr int kLastSideSpawnIndex = 3;
    static constexpr float kEnterDelay = 0.05f;

    // The end of the run-in: bites, or bites in place while the train stands before a gate.
    void Attack();
    // Id of every move and wait.
    platform::TweenId MoveId() const;

protected:
    void StartStep() override;
    void EnableStep() override;
    void DisableStep() override;
    void PlaySoundHit() override;
    void PlaySoundDeath() override;

private:
    void BeginAttacking();
    void RunIn();
    void MoveToTarget(platform::Vector3 target, platform::TweenCallback onArrive, float speedFactor);
    void OnBiteComplete();
    void Creep();
    void TweenTimeScale(float to, platform::Ease ease);
    void OnTrainStopMove();
    void OnAnimationEvent(const platform::AnimationEvent& e);

    // Made with the enemy, not at its first enable: a pooled enemy made ahead of the fight comes
    // back often, and the same callback registers again.
    EventCallback trainStopCallback_{[this] { OnTrainStopMove(); }};
    platform::TweenHandle enterSequence_;
};

}  // namespace rg
