#pragma once
// Spreads a world object's position by ScaleCamera's Scale when it starts (x and/or y, as set),
// so it keeps its place relative to the screen's edges on screens wider than the reference.
// z becomes 0.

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
