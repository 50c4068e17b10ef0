#pragma once
// The train's movement and animation on the rails. Declared with the operations the game state
// calls; their bodies come with the train's movement itself.

#include "platform/Component.h"

namespace rg {

class TrainMovement : public platform::Component {
public:
    void Revival() {}
};

}  // namespace rg
