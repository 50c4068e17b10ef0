#pragma once
// The 3-2-1 countdown shown before play resumes. Declared with the operations the game state
// calls; their bodies come with the countdown itself.

#include "platform/Component.h"

namespace rg {

class CountdownPause : public platform::Component {
public:
    void Show() {}
};

}  // namespace rg
