#pragma once
// The progress bar of the in-level screen: a rail with one marker per checkpoint and a train
// icon that slides from marker to marker as the train rides. The markers are pooled copies of
// the pool's template, children of the bar, and are reused level after level; the fixed end
// marker is the bar's own child, placed by the designer. Positions are the bar's local x; a
// template of UI nodes lays its node out once when built, so the bar's moves of the Transform
// are what the layout keeps.
//
//   bar.Setup(4);                       // markers at -300, -150, 0, 150, then the end marker
//   bar.MoveToNextCheckpoint(1, 32.0f); // the icon reaches marker 1 in 32 s of game time

#include "pools/GenericObjectActivePooling.h"

#include "platform/Ref.h"
#include "platform/Transform.h"

#include <vector>

namespace rg {

class TrainProcessUi : public GenericObjectActivePooling<platform::Transform> {
public:
    // Designer data.
    float startPos = -300;    // the first marker's x and the icon's x at a level's start
    float lengthRails = 600;  // the span over which the pooled markers are spread
    platform::Ref<platform::Transform> lastCheckPoint;
    platform::Ref<platform::Transform> train;

    // The current level's markers in order, the end marker last.
    std::vector<platform::Ref<platform::Transform>> allCheckpoints;

    // Lays out `checkpointCount` markers (none for 0), puts the end marker after them and the
    // icon at the start, drawn over the markers; stops a slide under way.
    void Setup(int checkpointCount);
    // Slides the icon, linearly on game time, to the world x of marker `nextCheckpointIndex`
    // (0 to the number of checkpoints, which is the end marker). The slide has the id
    // "TrainUIMoveToNextCheckpoint", so the ride pause stops and restarts it.
    void MoveToNextCheckpoint(int nextCheckpointIndex, float moveDur);
};

}  // namespace rg
