#pragma once
// The reference points of the station's slide: the building enters with its left gate at
// `startPoint`, stops when that gate reaches `beforeBarierPoint` (just ahead of the train) and
// leaves with its right gate toward `endPoint`. The object's own position is where the station
// stands, centred on the train, when a level is set up. On screens wider than the reference the
// points spread out along x when it starts, so the building still enters and leaves off screen.

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Transform.h"

namespace rg {

class StationPoint : public platform::Component {
public:
    // Designer data.
    platform::Ref<platform::Transform> startPoint;
    platform::Ref<platform::Transform> beforeBarierPoint;
    platform::Ref<platform::Transform> endPoint;

    // What the points' x is multiplied by: 1 / scaler when the scaler is below 1, else 1.
    static float SpreadFactor(float scaler);

    void Start() override;
};

}  // namespace rg
