#pragma once
// The pools of experience seeds, one per seed type. Declared with the operations the game state
// calls; their bodies come with the seeds themselves.

#include "platform/Component.h"
#include "platform/Math.h"

namespace rg {

class ExpsPooling : public platform::Component {
public:
    void ResetExpSpawned() {}
    // Scatters `count` seeds of type `index` within |radius| of `point`.
    virtual void ShowWithCountInCircle(int /*index*/, platform::Vector3 /*point*/, float /*radius*/, int /*count*/) {}
    // Brings every seed of the wave to the train.
    virtual void RespawnAllAndMoveToTrain() {}
};

}  // namespace rg
