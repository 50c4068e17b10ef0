#pragma once
// The egg a boss drops; it lies on the ground until a wave's end collects it. Its flight to the
// counter comes with the egg's own code; until then collecting it completes at once.

#include "platform/Component.h"

#include <functional>

namespace rg {

class Egg : public platform::Component {
public:
    // Collects the egg; `completeAction` runs when it has arrived.
    void MoveToFrameUi(const std::function<void()>& completeAction) {
        if (completeAction) completeAction();
    }
};

}  // namespace rg
