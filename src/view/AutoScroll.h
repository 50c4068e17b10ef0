#pragma once
// Drifts a decorative object along its own x axis by -`speed` units per second (the default -2
// drifts it right at 2 units per second), whatever the ride and the background are doing.
// The demo scene's cloud uses it.

#include "platform/Component.h"

namespace rg {

class AutoScroll final : public platform::Component {
public:
    // Designer data.
    float speed = -2;

    void Update() override;
};

}  // namespace rg
