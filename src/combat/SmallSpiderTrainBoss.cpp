#include "combat/SmallSpiderTrainBoss.h"

#include "platform/Log.h"

namespace rg {

void SmallSpiderTrainBoss::StartMove() {
    if (IsDeath()) return;
    if (!CanMove()) {
        SetAnim(idleAnim, true);
        return;
    }
    // A restart drops whatever was under way; the move animation replaces a strike's, so its end
    // cannot start a second plan either.
    KillPlan();
    BaseBoss::StartMove();
    waveAttack = 0;
    train = &TrainController::Instance();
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
    const float percent = TrainPercent();
    if (percent >= kHealthyPercent) {
        platform::Log::Info("Percent > 80");
        if (isFirstAttacked) {
            Attack2(delayTimeAttack80);
        } else {
            isFirstAttacked = true;
            Attack1(delayTimeStartAttack);
        }
    } else if (percent >= kHalfPercent) {
        platform::Log::Info("50 < Percent > 80");
        AlternateStrike(delayTimeAttack5080);
        waveAttack += 1;
    } else {
        platform::Log::Info("Percent < 50 -> ");
        AlternateStrike(delayTimeAttack50);
        waveAttack += 1;
    }
}

}  // namespace rg
