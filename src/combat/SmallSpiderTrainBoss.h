#pragma once
// The small spider train: the big one's strikes, spot and delays, but it never leaves. It keeps
// striking (alternating once the train is below 80 %) until it dies or the train breaks, and it
// stops planning the moment it dies, even inside a wait.

#include "combat/SpiderTrainBossBase.h"

namespace rg {

class SmallSpiderTrainBoss : public SpiderTrainBossBase {
public:
    void StartMove() override;
    void MoveToStartPosition(Arrival onArrive) override;
    void CheckToAttack() override;

protected:
    bool StopsPlanning() const override { return IsDeath(); }
};

}  // namespace rg
