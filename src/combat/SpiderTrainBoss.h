#pragma once
// The big spider train: waits behind the train, strikes while the train is at half health or
// more (strike 1 first, then strike 2 while the train is at 80 % or more, alternating below),
// and leaves once the train is down to half. Met by a train already below half, it strikes up to
// five more times (1, 2, 1, 2, 1) and then leaves. A boss that leaves drops nothing; it tells
// the level controller on arrival unless the train is broken by then. It can still be shot dead
// on its way out, so it keeps its bar.

#include "combat/SpiderTrainBossBase.h"

namespace rg {

class SpiderTrainBoss : public SpiderTrainBossBase {
public:
    static constexpr float kLeaveSpeedFactor = 3.0f;
    // Final strikes run while waveAttack is at most this.
    static constexpr int kLastFinalWave = 4;

    // Run time.
    bool isTrainRemained50PercentHp = false;

    void StartMove() override;
    void CheckToAttack() override;
    // One of the strikes against a train below half, or the leave once five are done.
    void FinalAttack();
    void Leave();
    bool IsLeaving() const { return leaving_; }

private:
    bool leaving_ = false;
};

}  // namespace rg
