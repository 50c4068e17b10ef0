#pragma once
// What every boss shares: made for one appearance from a template of the boss table and
// destroyed when it is gone (never pooled). The turn's rates scale its health and damage; hits
// show damage numbers and move its health bar; the death drops seeds and the egg, slides the boss
// off to the left and then tells the level controller. The behaviour between set-up and death
// belongs to the subclasses through StartMove.
//
// Every move and wait is a tween with the id `instanceId` and the boss's transform as target, so
// both the death and the object's destruction stop the whole plan at once, even the very first
// move, which is made before `instanceId` is known.

#include "audio/SingleSound.h"
#include "core/BossData.h"
#include "progression/ExpSeedType.h"

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/Scene.h"
#include "platform/Transform.h"
#include "platform/anim/ParticleEffect.h"
#include "platform/anim/SkeletonComponent.h"
#include "platform/physics/Collider2D.h"

#include <functional>
#include <string>
#include <string_view>

namespace rg {

class HealBar;

class BaseBoss : public platform::Component {
public:
    // Where the death slide and the leave end, off screen to the left.
    static constexpr float kExitX = -15.0f;
    // The seeds' rectangle around the boss.
    static constexpr float kSeedMinX = -2, kSeedMaxX = 2, kSeedMinY = 1, kSeedMaxY = 3;
    static constexpr int kEnableShakes = 5;

    // The template this boss was made from.
    BossTemplate data;

    // Designer data (copied from the template by ApplyTemplate).
    int BaseDamage = 1;
    int Hp = 1;
    float speedMove = 1;
    ExpSeedType expSeedType = ExpSeedType::Blue;
    int expSeedCount = 0;
    float offsetDamageY = 0;
    SingleSound deadSound;
    std::string idleAnim = "idle";
    std::string moveAnim = "run";
    std::string deathAnim = "death";
    platform::Ref<platform::SkeletonComponent> skeleton;
    platform::Ref<platform::Collider2D> collider2D;
    platform::Ref<platform::Transform> attackPos;
    platform::Ref<HealBar> healBar;
    // Optional blast shown when it dies (kept inactive until then).
    platform::Ref<platform::ParticleEffect> deathFx;

    // Run time.
    int currentHp = 0;
    int currentDamage = 0;
    // Empty until the start step; then the object's instance id in decimal.
    std::string instanceId;

    // Makes the boss of `bossTemplate`'s kind with its art at `pos`, unrotated, at the scene's
    // root. A template of no known kind gives a plain BaseBoss (with an error line).
    static BaseBoss& Create(platform::Scene& scene, const BossTemplate& bossTemplate, platform::Vector3 pos);
    // The same, built switched off ahead of its turn: nothing of it wakes until it is switched
    // on, which then costs the fight no building.
    static BaseBoss& CreateAhead(platform::Scene& scene, const BossTemplate& bossTemplate, platform::Vector3 pos);

    // Copies the template's designer values into the fields.
    virtual void ApplyTemplate(const BossTemplate& bossTemplate);

    // Scales health and damage by the turn's rates, starts the behaviour, sets up the bar.
    virtual void SetUpBaseData(float damageRate, float hpRate);
    // (Re)starts the behaviour: also called after the train's revival.
    virtual void StartMove();
    // A hit by a gun bullet; ignored once the boss has no health left.
    virtual void TakeDamage(int damageHit, bool isHasCrit);
    void Death();
    bool IsDeath() const { return currentHp <= 0; }
    // Kept for the bosses' common shape; no boss uses it.
    virtual void ContinueAttack() {}

    // Track 0 at once / queued after the current one. Null without a skeleton.
    platform::AnimationState::Entry SetAnim(std::string_view animName, bool loop);
    platform::AnimationState::Entry AddAnim(std::string_view animName, bool loop);

    // `value` x `rate` in single precision, halves to the even neighbour.
    static int ScaleRounded(int value, float rate);
    // The move speed; a template without one slides away at a slow fallback when it dies.
    float Speed() const;
    // False, with an error line, when the template gives no speed: the boss then stands still.
    bool CanMove() const;

    void Start() override { StartStep(); }
    void OnEnable() override { EnableStep(); }
    void OnDestroy() override { KillPlan(); }

protected:
    virtual void StartStep();
    virtual void EnableStep();
    void FindSkeleton();
    void FindCollider();
    // Every tween on the transform, every routine and the tweens with `instanceId`.
    void KillPlan();
    // Slides to kExitX at `speed` (speed-based, `linear` or the default ease), then destroys the
    // object and runs `afterDestroy`.
    void SlideOut(float speed, bool linear, void (*afterDestroy)());

private:
    bool dead_ = false;
};

}  // namespace rg
