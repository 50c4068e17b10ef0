/*
 * Runs the bat's fight as a chain of tweens in which each step starts the next: the first flight,
 * a shooting window, a flight to the next tour point, another window, and so on. `spawnIndex`
 * carries the place in the tour and is moved on at the start of a window, so the following flight
 * only has to read it. Flights and windows share the number id, while the shot loop has its own
 * text id, so a window can stop the shots without stopping the chain. The shot loop only plays the
 * animation; the bullet comes from that animation's event. Disabling the bat ends both chains.
 */
#include "combat/RangedFlyEnemy.h"

#include "audio/SoundManager.h"
#include "level/EnemySpawner.h"
#include "pools/ObjectPooling.h"
#include "train/TrainController.h"

#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenManager.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace rg {

using platform::Vector2;
using platform::Vector3;

// With the tour 0, 2, 4, 6, index 2 gives 4, while 6 and the unlisted 3 both give 0.
int RangedFlyEnemy::NextTourIndex(const std::vector<int>& loop, int index) {
    if (loop.empty()) return index;
    const auto it = std::find(loop.begin(), loop.end(), index);
    if (it == loop.end() || std::next(it) == loop.end()) return loop.front();
    return *std::next(it);
}

// Example: train at (0, 0), spawn at (0, 10), range 3.2, move range 0.6 and spread (0.5, -0.5)
// give the local point (0.3, 2.9), which the attack point then turns into a world position.
Vector3 RangedFlyEnemy::PositionFor(Vector3 trainPosition, Vector3 spawnPosition, const platform::Transform& attackPoint,
                                    Vector2 spread, float attackRange, float moveRange, float factor) {
    const Vector3 d = spawnPosition - trainPosition;
    const float length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    // A spawn point on top of the train has no direction; the zero vector avoids dividing by zero
    // and leaves just the spread around the attack point.
    const Vector3 u = length < 0.00001f ? Vector3{} : Vector3{d.x / length, d.y / length, d.z / length};
    const Vector3 local{u.x * attackRange + spread.x * moveRange, u.y * attackRange + spread.y * moveRange,
                        u.z * attackRange};
    const Vector3 p = attackPoint.TransformPoint(local);
    // The factor scales the distance from the world origin, not from the train.
    return {p.x * factor, p.y * factor, p.z * factor};
}

Vector3 RangedFlyEnemy::PositionFor(int index) const {
    const EnemySpawner& spawner = EnemySpawner::Instance();
    const TrainController& train = TrainController::Instance();
    const platform::Transform* point = train.attackPoint.Get();
    // Without an attack point the target is the bat's own position, so it stays in place while the
    // chain of flights and windows goes on.
    if (!point) return transform().Position();
    return PositionFor(train.transform().Position(), spawner.SpawnPosition(index), *point,
                       platform::Random::InsideUnitCircle(), attackRange, moveRange, spawner.PercentDir(index));
}

int RangedFlyEnemy::MoveId() const { return gameObject().GetInstanceID(); }

const std::string& RangedFlyEnemy::AttackLoopId() const {
    if (attackLoopId_.empty()) attackLoopId_ = std::to_string(gameObject().GetInstanceID()) + "AttackLoop";
    return attackLoopId_;
}

void RangedFlyEnemy::StartMove(int startIndex, float damageRate, float hpRate) {
    // Only the base call receives `startIndex`, while the flight goes by `spawnIndex`, so the base
    // has to run first.
    BaseEnemy::StartMove(startIndex, damageRate, hpRate);
    FirstFlight();
}

void RangedFlyEnemy::FirstFlight() {
    // `SetSpeedBased` makes `speedMove` units per second instead of a duration, so a far spawn
    // point means a longer first flight.
    platform::tweens::DOMove(scene().tweens(), transform(), PositionFor(spawnIndex), speedMove)
        .SetSpeedBased()
        .SetEase(platform::Ease::Linear)
        .SetId(MoveId())
        .OnComplete([this] {
            // Odd points sit between the tour's hours; the tour goes on from the one before.
            if (spawnIndex % 2 != 0) spawnIndex -= 1;
            // The window steps the index once more: a bat from point 3 is set back to 2 and then
            // goes on to 4.
            ShootingWindow([this] { NextFlight(); });
        });
}

void RangedFlyEnemy::ShootingWindow(std::function<void()> done) {
    // Must be set before `ShotLoop`, which schedules no further shot while the flag is false.
    isAttacking = true;
    ShotLoop();
    spawnIndex = NextTourIndex(hourPosLoop, spawnIndex);
    scene()
        .tweens()
        .NewSequence()
        .SetId(MoveId())
        .AppendInterval(attackDurrationTime)
        .AppendCallback([this, done = std::move(done)] {
            // Drops the shot that is still waiting, so that no attack starts during the flight
            // that `done` begins.
            scene().tweens().Kill(AttackLoopId());
            isAttacking = false;
            SetAnim(moveAnim, true);
            done();
        });
}

void RangedFlyEnemy::ShotLoop() {
    SetAnim(attackAnim, false);
    AddAnim(moveAnim, true);
    if (!isAttacking) return;
    // By default the gap is 0.6 + 0.533 = 1.133 seconds. In a window of 2.5 seconds attacks start
    // at 0, 1.133 and 2.266, and the one due at 3.399 is killed with the window.
    scene()
        .tweens()
        .NewSequence()
        .SetId(AttackLoopId())
        .AppendInterval(delayAttackTime + kShotGapBase)
        .AppendCallback([this] { ShotLoop(); });
}

// Here the time is fixed, unlike in the first flight: each leg takes `moveDurrationTime`, so
// longer legs are flown faster.
void RangedFlyEnemy::NextFlight() {
    platform::tweens::DOMove(scene().tweens(), transform(), PositionFor(spawnIndex), moveDurrationTime)
        .SetId(MoveId())
        .OnComplete([this] { ShootingWindow([this] { NextFlight(); }); });
}

void RangedFlyEnemy::Shoot() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySingleSoundFx(SingleSoundFx::BatCreepAttack);
    const Vector3 from = transform().Position();
    const Vector3 to = TrainController::Instance().transform().Position();
    // Degrees counted from the positive x axis: a bat straight above the train gets -90. The angle
    // is measured from the bat's centre even when the bullet leaves from `spawnBulletPos`.
    const float angle = std::atan2(to.y - from.y, to.x - from.x) * 180.0f / std::numbers::pi_v<float>;
    EnemyBulletActivePooling* bullets = ObjectPooling::Instance().enemyBulletFxPooling.Get();
    if (!bullets) return;
    const Vector3 at = spawnBulletPos ? spawnBulletPos->Position() : from;
    bullets->Show(static_cast<int>(enemyBulletFx), at, Vector3{0, 0, angle}, currentDamage);
}

void RangedFlyEnemy::StartStep() {
    BaseEnemy::StartStep();
    if (platform::SkeletonComponent* body = skeleton.Get()) {
        // Ties the shot to the frame of the animation that carries the event; an attack animation
        // without an event named "Attack" fires nothing.
        body->state().Event += [this](platform::TrackEntry&, const platform::AnimationEvent& e) {
            if (e.name == "Attack") Shoot();
        };
    }
}

void RangedFlyEnemy::EnableStep() { BaseEnemy::EnableStep(); }

// The pending callbacks capture `this` and would keep a disabled bat flying and shooting, so both
// ids are killed along with any other tween on the transform. Clearing the flag lets a reused bat
// start outside a shooting window.
void RangedFlyEnemy::DisableStep() {
    BaseEnemy::DisableStep();
    isAttacking = false;
    platform::TweenManager& tweens = scene().tweens();
    tweens.KillTarget(&transform());
    tweens.Kill(MoveId());
    tweens.Kill(AttackLoopId());
}

void RangedFlyEnemy::PlaySoundHit() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySingleSoundFx(SingleSoundFx::RangedEnemyTakeDamage);
}

void RangedFlyEnemy::PlaySoundDeath() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySingleSoundFx(SingleSoundFx::RangedEnemyDeath);
}

}  // namespace rg
