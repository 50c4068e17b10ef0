#pragma once
// Moves the tutorial's hand from its animator's state each frame: in "Idle" it bobs gently over
// its rest point; in "Move" it sweeps a loop to the right, up and to the left and back, so the
// joystick it drives turns the gun across the sky. The node moved is this one, relative to the
// animator's node (placed by the tutorial at its start point).

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Ref.h"

#include <string>

namespace rg::platform {
class Animator;
}

namespace rg {

class TutorialHandMotion : public platform::Component {
public:
    platform::Ref<platform::Animator> animator;
    float idleBob = 12;                  // canvas units
    platform::Vector2 moveReach{170, 170};  // canvas units, sideways and up

    // The offset from the rest point for a state at `normalizedTime` (runs count in the whole part).
    platform::Vector2 OffsetFor(const std::string& state, float normalizedTime) const;

    void LateUpdate() override;
};

}  // namespace rg
