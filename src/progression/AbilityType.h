#pragma once
// The abilities a player can take in a level. The gun asks for the two that change its volleys.

namespace rg {

enum class AbilityType {
    MultiShoot,   // more volleys per shot
    DoubleShoot,  // more bullets side by side
};

}  // namespace rg
