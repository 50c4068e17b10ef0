#pragma once
// The gift screen offering two abilities at a checkpoint. Declared with the operations the level
// flow and the station call; the offer itself comes with the screen. Until then, showing it goes
// straight on to the next checkpoint, as leaving it without a gift does.

#include "platform/Component.h"

#include <functional>
#include <utility>

namespace rg {

class AbilityGiftEndCheckpoint : public platform::Component {
public:
    // Opens the screen; `nextCheckpointAction` sets off to the next checkpoint when it is left.
    void Show(std::function<void()> nextCheckpointAction) {
        nextAction_ = std::move(nextCheckpointAction);
        NextCheckpoint();
    }
    // Hides the screen and runs the next-checkpoint action.
    void NextCheckpoint() {
        auto action = std::exchange(nextAction_, nullptr);
        if (action) action();
    }

private:
    std::function<void()> nextAction_;
};

}  // namespace rg
