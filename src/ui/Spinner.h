#pragma once
// Turns its node clockwise at a steady rate on real time, so a "please wait" mark keeps moving
// while the game is frozen.

#include "platform/Component.h"

namespace rg {

class Spinner : public platform::Component {
public:
    float degreesPerSecond = 300;

    void Update() override;
};

}  // namespace rg
