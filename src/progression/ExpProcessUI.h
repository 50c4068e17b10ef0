#pragma once
// The experience bar of the in-level screen: the progress from the train's current level to the
// next. Declared with the operations the game state calls; their bodies come with the bar itself.

#include "platform/Component.h"

namespace rg {

class ExpProcessUI : public platform::Component {
public:
    void ResetFill(int /*currentLevel*/, int /*expToPassLevel*/) {}
    void UpdateFill(float /*currentExp*/) {}
};

}  // namespace rg
