/*
 * Decides, on each arrival at the waiting spot, between another strike and leaving for good.
 * isTrainRemained50PercentHp tells the two cases apart: a train that fell below half during the
 * plan makes the boss leave, one met below half gets the final strikes.
 */
#include "combat/SpiderTrainBoss.h"

#include "level/LevelManager.h"

#include "platform/Log.h"
#include "platform/tween/TweenManager.h"

namespace rg {

void SpiderTrainBoss::StartMove() {
    // A dying or leaving boss keeps going where it goes (a revival may call this meanwhile).
    if (IsDeath() || leaving_ || !RestartPlan()) return;
    MoveToStartPosition([](SpiderTrainBossBase& base) {
        auto& boss = static_cast<SpiderTrainBoss&>(base);
        if (boss.TrainPercent() >= kHalfPercent) {
            boss.isTrainRemained50PercentHp = false;
            boss.CheckToAttack();
        } else {
            boss.isTrainRemained50PercentHp = true;
            boss.FinalAttack();
        }
    });
}

void SpiderTrainBoss::CheckToAttack() {
    const float percent = TrainPercent();
    platform::Log::Infof("Check To Attack {}", percent);
    if (TrainBroken()) {
        SetAnim(idleAnim, true);
        return;
    }
    if (StrikeAboveHalf(percent)) return;
    platform::Log::Info("Percent < 0.5");
    if (isTrainRemained50PercentHp) {
        FinalAttack();
    } else {
        Leave();
    }
}

void SpiderTrainBoss::FinalAttack() {
    isTrainRemained50PercentHp = true;
    // RestartPlan sets the count to 0, so strikes run at 0, 1, 2, 3 and 4, and the arrival that
    // finds 5 leaves.
    if (waveAttack > kLastFinalWave) {
        Leave();
        return;
    }
    AlternateStrike(delayTimeAttack50);
}

void SpiderTrainBoss::Leave() {
    leaving_ = true;
    platform::Transform& body = transform();
    const platform::Vector3 scale = body.LocalScale();
    body.SetLocalScale({-scale.x, scale.y, 1});
    auto& tweens = scene().tweens();
    // Pending waits and moves go before the slide starts, or one of them could pull the boss back
    // into its plan.
    if (!instanceId.empty()) tweens.Kill(instanceId);
    tweens.KillTarget(&body);
    SlideOut(Speed() * kLeaveSpeedFactor, true, [] {
        // The object is already marked destroyed here; the train is read through the singleton.
        if (TrainController::Instance().currentHp > 0) LevelManager::Instance().BossDeath();
    });
}

}  // namespace rg
