#pragma once
// Grows a world object's local scale by ScaleCamera's Scale on all three axes when it starts,
// for art that must fill screens wider than the reference.
//
// No scene places it today: on the game's logical portrait screen Scale is 1, and the background
// layers tile past both edges anyway. It is meant for full-width art, should the game ever run
// wider than 16:9.

#include "platform/Component.h"

namespace rg {

class ScaleScale final : public platform::Component {
public:
    void Start() override;
};

}  // namespace rg
