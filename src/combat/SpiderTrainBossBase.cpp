/*
 * Carries the strike loop the two bosses share. RestartPlan clears the way, the subclass picks a
 * strike, AfterDelay waits, a tween runs the boss in, and the end of the strike's animation sends
 * it back to its spot for the next choice. Callbacks hold a Ref and test it, because the boss may
 * be gone when they fire. Damage takes its own path, through the skeleton's "Attack" event, so the
 * moves here do not hurt the train.
 */
#include "combat/SpiderTrainBossBase.h"

#include "audio/SoundManager.h"

#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenManager.h"

namespace rg {

using platform::Vector3;

void SpiderTrainBossBase::ApplyTemplate(const BossTemplate& bossTemplate) {
    BaseBoss::ApplyTemplate(bossTemplate);
    startX = bossTemplate.startX;
    positionAttack1X = bossTemplate.positionAttack1X;
    positionPrepareAttack2X = bossTemplate.positionPrepareAttack2X;
    positionAttack2X = bossTemplate.positionAttack2X;
    delayTimeStartAttack = bossTemplate.delayTimeStartAttack;
    delayTimeAttack80 = bossTemplate.delayTimeAttack80;
    delayTimeAttack5080 = bossTemplate.delayTimeAttack5080;
    delayTimeAttack50 = bossTemplate.delayTimeAttack50;
}

void SpiderTrainBossBase::StartStep() {
    BaseBoss::StartStep();
    if (!skeleton) return;
    platform::Ref<SpiderTrainBossBase> self(this);
    skeleton->state().Event += [self](platform::TrackEntry&, const platform::AnimationEvent& e) {
        if (SpiderTrainBossBase* boss = self.Get()) boss->OnAnimationEvent(e);
    };
}

float SpiderTrainBossBase::TrainPercent() const {
    // Until the first RestartPlan the ref is empty, so this gives 0 and TrainBroken gives true.
    const TrainController* t = train.Get();
    return t ? t->PercentHp() : 0.0f;
}

bool SpiderTrainBossBase::TrainBroken() const {
    const TrainController* t = train.Get();
    return !t || t->currentHp <= 0;
}

void SpiderTrainBossBase::MoveToStartPosition(Arrival onArrive) {
    platform::Log::Info("Move back to start position");
    const float x = startX + platform::Random::Range(-kSpotJitter, kSpotJitter);
    platform::Ref<SpiderTrainBossBase> self(this);
    // SetSpeedBased makes the last argument units a second instead of a duration: 6 units at speed
    // 3 take 2 seconds.
    platform::tweens::DOMoveX(scene().tweens(), transform(), x, Speed())
        .SetSpeedBased()
        .SetEase(platform::Ease::Linear)
        .SetId(instanceId)
        .OnComplete([self, onArrive] {
            if (SpiderTrainBossBase* boss = self.Get(); boss && onArrive) onArrive(*boss);
        });
}

bool SpiderTrainBossBase::RestartPlan() {
    if (!CanMove()) {
        SetAnim(idleAnim, true);
        return false;
    }
    // A restart drops whatever was under way; the move animation replaces a strike's, so its end
    // cannot start a second plan either.
    KillPlan();
    BaseBoss::StartMove();
    // The next alternating strike is strike 1 again. isFirstAttacked is kept, so a restart does
    // not bring the opening strike back.
    waveAttack = 0;
    train = &TrainController::Instance();
    return true;
}

bool SpiderTrainBossBase::StrikeAboveHalf(float percent) {
    // Both bounds belong to the upper band: 0.8 counts as healthy, 0.5 still alternates, and 0.49
    // returns false, which leaves the choice to the caller.
    if (percent >= kHealthyPercent) {
        platform::Log::Info("Percent > 80");
        if (isFirstAttacked) {
            Attack2(delayTimeAttack80);
        } else {
            // The opening strike does not count as a wave, so the alternation later starts at
            // strike 1.
            isFirstAttacked = true;
            Attack1(delayTimeStartAttack);
        }
        return true;
    }
    if (percent >= kHalfPercent) {
        platform::Log::Info("50 < Percent > 80");
        AlternateStrike(delayTimeAttack5080);
        return true;
    }
    return false;
}

void SpiderTrainBossBase::AlternateStrike(float delay) {
    // From 0 the calls give strike 1, 2, 1, 2, as the count goes 0, 1, 2, 3.
    if (waveAttack % 2 != 0) {
        Attack2(delay);
    } else {
        Attack1(delay);
    }
    waveAttack += 1;
}

void SpiderTrainBossBase::AfterDelay(float delay, void (*approach)(SpiderTrainBossBase& boss)) {
    platform::Ref<SpiderTrainBossBase> self(this);
    scene()
        .tweens()
        .NewSequence()
        .AppendInterval(delay)
        .AppendCallback([self, approach] {
            SpiderTrainBossBase* boss = self.Get();
            // Asked again after the wait, since the boss can die while the delay runs.
            if (!boss || boss->StopsPlanning()) return;
            boss->SetAnim(boss->moveAnim, true);
            approach(*boss);
        })
        .SetId(instanceId)
        .SetTarget(&transform());
}

void SpiderTrainBossBase::Strike(const std::string& anim) {
    // The entry is kept because its completion, not the queued move animation, triggers the
    // return.
    auto strike = SetAnim(anim, false);
    AddAnim(moveAnim, true);
    ReturnAfter(strike);
}

void SpiderTrainBossBase::Attack1(float delay) {
    if (StopsPlanning()) return;
    platform::Log::Infof("Delay {} to attack 1", delay);
    AfterDelay(delay, [](SpiderTrainBossBase& boss) {
        platform::Ref<SpiderTrainBossBase> self(&boss);
        const float x = boss.positionAttack1X + platform::Random::Range(-kSpotJitter, kSpotJitter);
        platform::tweens::DOMoveX(boss.scene().tweens(), boss.transform(), x, boss.Speed())
            .SetSpeedBased()
            .SetEase(platform::Ease::Linear)
            .SetId(boss.instanceId)
            .OnComplete([self] {
                if (SpiderTrainBossBase* b = self.Get()) b->Strike(b->attack1Anim);
            });
    });
}

void SpiderTrainBossBase::Attack2(float delay) {
    if (StopsPlanning()) return;
    platform::Log::Infof("Delay {} to attack 2", delay);
    AfterDelay(delay, [](SpiderTrainBossBase& boss) {
        platform::Ref<SpiderTrainBossBase> self(&boss);
        auto& m = boss.scene().tweens();
        platform::Transform& body = boss.transform();
        const float gatherX = boss.positionPrepareAttack2X + platform::Random::Range(-kSpotJitter, kSpotJitter);
        // The height is read when the wait ends, so the leap lands on the line the boss runs
        // along.
        const Vector3 landing{boss.positionAttack2X, body.Position().y, 0};
        m.NewSequence()
            .Append(platform::tweens::DOMoveX(m, body, gatherX, boss.Speed())
                        .SetSpeedBased()
                        .SetEase(platform::Ease::Linear))
            .AppendCallback([self] {
                // The strike starts as the leap begins, so the two play together.
                if (SpiderTrainBossBase* b = self.Get()) b->Strike(b->attack2Anim);
            })
            .Append(platform::tweens::DOJump(m, body, landing, kLeapPower, 1, kLeapSeconds)
                        .SetEase(platform::Ease::Linear)
                        .SetId(boss.instanceId))
            .SetId(boss.instanceId)
            .SetTarget(&body);
    });
}

void SpiderTrainBossBase::ReturnAfter(const platform::AnimationState::Entry& strike) {
    platform::Ref<SpiderTrainBossBase> self(this);
    auto back = [self] {
        SpiderTrainBossBase* boss = self.Get();
        if (!boss) return;
        boss->MoveToStartPosition([](SpiderTrainBossBase& b) { b.CheckToAttack(); });
    };
    if (!strike) {
        back();
        return;
    }
    // The hook sits on this one entry, so other animations ending do not send the boss back.
    strike->Complete += [back](platform::TrackEntry&) { back(); };
}

void SpiderTrainBossBase::OnAnimationEvent(const platform::AnimationEvent& e) {
    if (e.name != "Attack") return;
    if (auto* sounds = SoundManager::Instance()) sounds->PlaySingleSoundFx(SingleSoundFx::BossSpiderHitTrain, false);
    TrainController* t = train.Get();
    if (!t) return;
    // Without an attack point the hit is placed at the boss's own position.
    const Vector3 at = attackPos ? attackPos->Position() : transform().Position();
    t->TakeDamage(currentDamage, at, true, true);
}

}  // namespace rg
