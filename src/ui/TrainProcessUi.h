#pragma once
// The progress bar of the in-level screen: a train icon travelling from checkpoint marker to
// checkpoint marker. Declared with the operations the level flow calls; their bodies come with
// the in-level screen.

#include "platform/Component.h"

namespace rg {

class TrainProcessUi : public platform::Component {
public:
    // Lays out one marker per checkpoint and puts the icon at the start.
    void Setup(int /*checkpointCount*/) {}
    // Slides the icon to marker `nextCheckpointIndex` in `moveDur` seconds.
    void MoveToNextCheckpoint(int /*nextCheckpointIndex*/, float /*moveDur*/) {}
};

}  // namespace rg
