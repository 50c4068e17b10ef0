#pragma once
// The pools of experience seeds, one per seed type. Declared with the operations the game state
// calls; their bodies come with the seeds themselves.

#include "platform/Component.h"

namespace rg {

class ExpsPooling : public platform::Component {
public:
    void ResetExpSpawned() {}
    // Brings every seed of the wave to the train.
    virtual void RespawnAllAndMoveToTrain() {}
};

}  // namespace rg
