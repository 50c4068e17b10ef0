/*
 * Runs an enemy's health, movement switch and death. StartMove sets the scaled health and damage
 * and lets Update call MoveUpdate; TakeDamage lowers the health and calls Death at 0 or below.
 * Death switches the object off instead of destroying it, then gives out effect, seeds and coins
 * through shared pools and managers. StartMove therefore has to run again for each appearance.
 */
#include "combat/BaseEnemy.h"

#include "core/EventDispatcherExtension.h"
#include "core/GameManager.h"
#include "pools/DamageTextActivePooling.h"
#include "pools/EnemyPooling.h"
#include "pools/ObjectPooling.h"
#include "progression/AbilitesSystem.h"
#include "train/HealBar.h"
#include "train/TrainController.h"

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/anim/ParticleEffect.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenManager.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

namespace rg {

using platform::Vector3;

// Where the ground's scroll takes a death effect before it is off screen.
static constexpr float kDeathFxEndX = -13.0f;
static constexpr float kDeathFxSpeed = 2.0f;
static constexpr float kSeedRadius = -0.6f;

// 3 x 1.5 = 4.5 gives 4, while 5 x 1.5 = 7.5 gives 8.
int BaseEnemy::ScaleRounded(int value, float rate) {
    const float product = static_cast<float>(value) * rate;
    return static_cast<int>(std::nearbyint(product));  // default rounding mode: halves to even
}

// Instance 42 with the suffix "DeathFx" gives "42DeathFx", so stopping one enemy's tweens leaves
// the others' alone. format_to_n reports the full length even when it cuts the text, hence the
// min, which keeps the view inside the buffer.
platform::TweenId BaseEnemy::InstanceTweenId(std::string_view suffix) const {
    char text[64];
    const auto made = fmt::format_to_n(text, sizeof text, "{}{}", gameObject().GetInstanceID(), suffix);
    return platform::TweenId(std::string_view(text, std::min(made.size, sizeof text)));
}

platform::TweenId BaseEnemy::DeathFxId() const { return InstanceTweenId("DeathFx"); }

void BaseEnemy::StartMove(int spawnIndex_, float damageRate, float hpRate) {
    spawnIndex = spawnIndex_;
    isCanMove = true;
    SetAnim(moveAnim, true);
    currentDamage = ScaleRounded(BaseDamage, damageRate);
    currentHp = ScaleRounded(BaseHp, hpRate);
    if (healBar) healBar->SetUp(currentHp);
}

void BaseEnemy::Update() {
    if (isCanMove) MoveUpdate();
}

void BaseEnemy::EnableStep() {
    attackTrain = TrainController::Instance().attackPoint;
}

void BaseEnemy::DisableStep() {
    SetAnim(idleAnim, false);
    auto& tweens = scene().tweens();
    tweens.KillTarget(&transform());
    // The death effect's slide targets the effect's transform, not the enemy's, so the kill by
    // target above misses it and it has to be stopped by id.
    tweens.Kill(DeathFxId());
}

void BaseEnemy::TakeDamage(int damageHit, bool isHasCrit) {
    // Further hits on a dead enemy end here, so a second bullet can't give the rewards again.
    if (currentHp <= 0) return;
    if (auto* texts = DamageTextActivePooling::Instance()) texts->Show(transform().Position(), damageHit, isHasCrit, 0);
    currentHp -= damageHit;
    if (healBar) healBar->UpdateHpFill(currentHp);
    if (currentHp <= 0) {
        Death();
    } else {
        PlaySoundHit();
    }
}

void BaseEnemy::Death() {
    // Position and id are taken while the enemy is still active, and the steps below work from
    // these copies.
    const Vector3 position = transform().Position();
    const platform::TweenId fxId = DeathFxId();
    auto& tweens = scene().tweens();

    EventDispatcherExtension::PostEvent(EventID::EnemyDeath);
    isCanMove = false;
    // DisableStep kills tweens carrying fxId, so the effect's slide has to start after this
    // switch-off, or a disable step it brings would stop the slide at once.
    gameObject().SetActive(false);

    auto& pools = ObjectPooling::Instance();
    if (pools.enemyDeathFxPooling) {
        if (auto* fx = pools.enemyDeathFxPooling->ShowAndReturn(static_cast<int>(enemyName), position)) {
            // The slide is speed-based: an effect at x = 3 covers the 16 units to -13 at 2 units
            // per second, in 8 seconds.
            platform::tweens::DOMoveX(tweens, fx->transform(), kDeathFxEndX, kDeathFxSpeed).SetSpeedBased().SetId(fxId);
        }
    }
    if (pools.expsPooling) pools.expsPooling->ShowWithCountInCircle(static_cast<int>(expSeedType), position, kSeedRadius, expSeedCount);
    if (auto* enemies = EnemyPooling::Instance()) enemies->EnemyDeath();
    AbilitesSystem::Instance().ExecuteEnemyWhenDeath(position);
    GameManager::Instance().InCreaseCoinInLevelEffectInLevel({position.x, position.y, 0}, coinReward);
    PlaySoundDeath();
}

platform::AnimationState::Entry BaseEnemy::SetAnim(std::string_view animName, bool loop) {
    if (!skeleton) return nullptr;
    return skeleton->state().SetAnimation(0, animName, loop);
}

platform::AnimationState::Entry BaseEnemy::AddAnim(std::string_view animName, bool loop) {
    if (!skeleton) return nullptr;
    return skeleton->state().AddAnimation(0, animName, loop, 0);
}

}  // namespace rg
