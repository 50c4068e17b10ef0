#pragma once
// What every pool can do besides handing out objects: make copies ahead of time, so that a fight
// takes from what is there instead of building in the middle of a frame. The counts are designer
// data on each pool; the level asks every pool of the scene when it sets up (ReserveAll).

#include "platform/Component.h"
#include "platform/Scene.h"

namespace rg {

class ReservingPool : public platform::Component {
public:
    using ListedKind = ReservingPool;

    // Makes the copies this pool is set to keep ready; what exists already counts.
    virtual void ReserveAhead() = 0;

    // Every pool of the scene, including those a nested pool makes on the way.
    static void ReserveAll(platform::Scene& scene) {
        for (ReservingPool* pool : scene.Listed<ReservingPool>()) {
            if (!pool->IsDestroyed()) pool->ReserveAhead();
        }
    }
};

}  // namespace rg
