#pragma once
// The pool of floating text labels (coin amounts, level-up text). Declared with the operations
// the game state calls; no instance exists until the pool's own code registers one.

#include "platform/Component.h"
#include "platform/Math.h"

namespace rg {

class FloatingTextPooling : public platform::Component {
public:
    static FloatingTextPooling* Instance() { return nullptr; }

    void Show(platform::Vector3 /*point*/, int /*coinReward*/) {}
};

}  // namespace rg
