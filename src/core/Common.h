#pragma once
// Numbers shared by several parts of the game.

namespace rg {

struct Common {
    // World units per second at which things lying on the ground drift left while the train rides.
    static constexpr float BaseSpeedMove = 7.0f;
};

}  // namespace rg
