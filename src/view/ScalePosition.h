#pragma once
// Spreads a world object's position by ScaleCamera's Scale when it starts (x and/or y, as set),
// so it keeps its place relative to the screen's edges on screens wider than the reference.
// z becomes 0.
//
// No scene places it today: the game's screen is always the logical portrait 1080 x 1920, where
// Scale is 1, and the spawner and the station points spread themselves. It is meant for world
// art pinned near the sides, should the game ever run wider than 16:9.

#include "platform/Component.h"

namespace rg {

class ScalePosition final : public platform::Component {
public:
    // Designer data.
    bool isScaleX = false;
    bool isScaleY = false;

    void Start() override;
};

}  // namespace rg
