#pragma once
// The pause screen. Declared with the operations the game state calls; their bodies come with
// the screen itself.

#include "platform/Component.h"

namespace rg {

class Pause : public platform::Component {
public:
    void Show() {}
};

}  // namespace rg
