#pragma once
// The train: its health, hits, level-up effect, breaking and revival, and the gun it carries.
// Declared with the operations the game state calls; their bodies come with the train itself.

#include "combat/BaseGun.h"
#include "core/Singleton.h"
#include "core/TrainData.h"
#include "train/TrainMovement.h"

#include "platform/Ref.h"

namespace rg {

class TrainController : public Singleton<TrainController> {
public:
    platform::Ref<BaseGun> gun;
    platform::Ref<TrainMovement> movement;

    void InitInfo(const TrainInfo& /*trainInfo*/) {}
    void ResetState(bool /*isStartLevel*/) {}
    void PauseMove() {}
    void ContinueMove() {}
    void ShowLevelUpfx() {}
    void Revival() {}
};

}  // namespace rg
