#pragma once
// Spins a decorative object about its y axis at 100 degrees per second, from the angles it had
// when it started. Drawing is flat, so a renderer shows the turn itself (the demo scene's coin
// narrows with it).

#include "platform/Component.h"
#include "platform/Math.h"

namespace rg {

class Rotate final : public platform::Component {
public:
    static constexpr float kDegreesPerSecond = 100;

    // The Euler angles in degrees, taken from the object when it starts.
    platform::Vector3 angle;

    void Start() override;
    void Update() override;
};

}  // namespace rg
