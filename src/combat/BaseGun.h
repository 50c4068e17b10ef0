#pragma once
// The gun on the train: its balance record and a working copy that carries a level's boosts.
// Declared with the operations the game state calls; their bodies come with the gun itself.

#include "core/GunData.h"

#include "platform/Component.h"

namespace rg {

class BaseGun : public platform::Component {
public:
    void InitInfo(const GunInfo& /*gunInfo*/) {}
};

}  // namespace rg
