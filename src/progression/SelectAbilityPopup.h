#pragma once
// The ability choice screen, opened at a level's start and for each level-up at a wave's end.
// Declared with the operations the game state calls; their bodies come with the screen itself.
// Until then the start-of-level choice is skipped: the ride sets off at once.

#include "platform/Component.h"

namespace rg {

class SelectAbilityPopup : public platform::Component {
public:
    void Show(bool isStartSelect, int levelTrainIncreased);
    void Show(bool /*isStartSelect*/, int /*levelTrainIncreased*/, float /*delayScrollTime*/) {}
    void Close() {}
};

}  // namespace rg
