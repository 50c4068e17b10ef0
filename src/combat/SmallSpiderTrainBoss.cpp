/*
 * Runs the shared strike loop with a death check before each step, and answers a train below half
 * health with another alternating strike, so low train health alone does not end the loop.
 */
#include "combat/SmallSpiderTrainBoss.h"

#include "platform/Log.h"

namespace rg {

void SmallSpiderTrainBoss::StartMove() {
    if (IsDeath() || !RestartPlan()) return;
    MoveToStartPosition([](SpiderTrainBossBase& boss) { boss.CheckToAttack(); });
}

void SmallSpiderTrainBoss::MoveToStartPosition(Arrival onArrive) {
    if (IsDeath()) return;
    SpiderTrainBossBase::MoveToStartPosition(onArrive);
}

void SmallSpiderTrainBoss::CheckToAttack() {
    if (IsDeath()) return;
    if (TrainBroken()) {
        SetAnim(idleAnim, true);
        return;
    }
    platform::Log::Info("Check To Attack");
    if (StrikeAboveHalf(TrainPercent())) return;
    platform::Log::Info("Percent < 50 -> ");
    AlternateStrike(delayTimeAttack50);
}

}  // namespace rg
