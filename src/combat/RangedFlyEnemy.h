#pragma once
// The bat: flies from its spawn point to a spot at `attackRange` from the train on its own side,
// shoots at the train for `attackDurrationTime`, then flies on through the spawn points listed
// in `hourPosLoop`, shooting at each, until it dies. Its shots are enemy bullets raised by the
// "Attack" event of its attack animation.

#include "combat/BaseEnemy.h"

#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/Transform.h"

#include <functional>
#include <string>
#include <vector>

namespace rg {

class RangedFlyEnemy : public BaseEnemy {
public:
    // The fixed part of the gap between two shots, the attack animation's own length.
    static constexpr float kShotGapBase = 0.533f;

    EnemyBulletFx enemyBulletFx = EnemyBulletFx::BatCreep;
    platform::Ref<platform::Transform> spawnBulletPos;
    std::vector<int> hourPosLoop{0, 2, 4, 6};
    float attackDurrationTime = 2.5f;
    float delayAttackTime = 0.6f;
    float moveDurrationTime = 1.4f;
    float attackRange = 3.2f;
    float moveRange = 0.6f;
    bool isAttacking = false;

    // The index the tour goes to after `index`: the entry after its first match, or the first
    // entry when it is the last one or is not listed. `index` itself for an empty tour.
    static int NextTourIndex(const std::vector<int>& loop, int index);
    // Where the bat takes position: `spread` (a point of the unit disc) scaled by `moveRange`
    // around the point `attackRange` from the attack point toward the spawn point, in the attack
    // point's space, then every world coordinate times the spawn point's `factor`.
    static platform::Vector3 PositionFor(platform::Vector3 trainPosition, platform::Vector3 spawnPosition,
                                         const platform::Transform& attackPoint, platform::Vector2 spread,
                                         float attackRange, float moveRange, float factor);

    // The position for spawn point `index` with a fresh random spread.
    platform::Vector3 PositionFor(int index) const;

    void StartMove(int spawnIndex, float damageRate, float hpRate) override;

    // The number id of the flights and windows, and the text id of the shot loop.
    int MoveId() const;
    const std::string& AttackLoopId() const;
    // A bat made ahead of the fight names its shot loop now rather than at its first shot.
    void PrepareAhead() override { AttackLoopId(); }

protected:
    void StartStep() override;
    void EnableStep() override;
    void DisableStep() override;
    void PlaySoundHit() override;
    void PlaySoundDeath() override;

private:
    mutable std::string attackLoopId_;  // made once: the instance id never changes
    void FirstFlight();
    void ShootingWindow(std::function<void()> done);
    void ShotLoop();
    void NextFlight();
    void Shoot();
};

}  // namespace rg
