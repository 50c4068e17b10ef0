/*
 * Runs a loop of strikes: `StartMove` sends the boss to its spot, arrival calls `CheckToAttack`,
 * and the base class returns it there after each strike, until death or a broken train ends the
 * loop.
 */
#include "combat/SmallSpiderTrainBoss.h"

#include "platform/Log.h"

namespace rg {

void SmallSpiderTrainBoss::StartMove() {
    if (IsDeath() || !RestartPlan()) return;
    platform::Ref<SmallSpiderTrainBoss> self(this);
    MoveToStartPosition([self] {
        if (SmallSpiderTrainBoss* boss = self.Get()) boss->CheckToAttack();
    });
}

void SmallSpiderTrainBoss::MoveToStartPosition(std::function<void()> onArrive) {
    if (IsDeath()) return;
    SpiderTrainBossBase::MoveToStartPosition(std::move(onArrive));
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
    // Shares its counter with the band above half, so the alternation carries on.
    AlternateStrike(delayTimeAttack50);
}

}  // namespace rg
