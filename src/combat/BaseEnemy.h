#pragma once
// The base of every regular enemy (the ground spiders and the flying bats): turns the level's
// multipliers into health and damage, takes hits with their damage numbers, and runs the death
// (the counted event, back to the pool, the sliding death effect, seeds, kill abilities, coins,
// sound). Movement and attacks belong to the subclasses through the overridable steps below.

#include "progression/ExpSeedType.h"

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/Transform.h"
#include "platform/anim/SkeletonComponent.h"
#include "platform/tween/TweenId.h"

#include <string>
#include <string_view>

namespace rg {

class HealBar;

// Kind of regular enemy; also the slot of its death effect.
enum class EnemyName { SpiderCreep1 = 1, SpiderCreep2 = 2, BatCreep = 3 };
// Slot of a melee enemy's bite effect.
enum class EnemyMeleeAttackFx { SpiderCreep1 = 0 };
// Slot of an enemy bullet template and of its impact effect.
enum class EnemyBulletFx { BatCreep = 0 };

class BaseEnemy : public platform::Component {
public:
    using ListedKind = BaseEnemy;

    // Designer data.
    EnemyName enemyName = EnemyName::SpiderCreep1;
    int BaseDamage = 1;
    int BaseHp = 10;
    int coinReward = 1;
    ExpSeedType expSeedType = ExpSeedType::Blue;
    int expSeedCount = 1;
    float speedMove = 2;
    std::string idleAnim = "idle";
    std::string moveAnim = "run";
    std::string attackAnim = "attack";
    platform::Ref<platform::SkeletonComponent> skeleton;
    platform::Ref<HealBar> healBar;

    // Run time.
    int currentDamage = 0;
    int currentHp = 0;
    platform::Ref<platform::Transform> attackTrain;
    bool isCanMove = false;
    platform::Vector3 offsetTrain{};
    int spawnIndex = 0;

    // Starts the enemy for this level from spawn point `spawnIndex`, with the level's damage
    // and health multipliers.
    virtual void StartMove(int spawnIndex, float damageRate, float hpRate);
    // One hit; ignored once the enemy has no health left.
    void TakeDamage(int damageHit, bool isHasCrit);
    void Death();

    // Track 0 at once / queued after the current one. Null without a skeleton.
    platform::AnimationState::Entry SetAnim(std::string_view animName, bool loop);
    platform::AnimationState::Entry AddAnim(std::string_view animName, bool loop);

    // `value` x `rate` in single precision, halves to the even neighbour.
    static int ScaleRounded(int value, float rate);
    // Id of the death effect's slide: instance id text + "DeathFx".
    platform::TweenId DeathFxId() const;
    // This enemy's instance id as text followed by `suffix`, made without a heap block.
    platform::TweenId InstanceTweenId(std::string_view suffix) const;

    // Subclasses forward these to the base first.
    void Start() override { StartStep(); }
    void OnEnable() override { EnableStep(); }
    void OnDisable() override { DisableStep(); }
    void Update() override;

    virtual void TriggerEnter(platform::Collider2D& /*other*/) {}
    virtual void TriggerExit(platform::Collider2D& /*other*/) {}

protected:
    virtual void StartStep() {}
    virtual void EnableStep();
    virtual void DisableStep();
    virtual void MoveUpdate() {}
    virtual void PlaySoundHit() {}
    virtual void PlaySoundDeath() {}
};

}  // namespace rg
