/*
 * Turns the animator's state and time into an offset that replaces the node's anchored position,
 * so nothing accumulates between frames.
 */
#include "ui/TutorialHandMotion.h"

#include "platform/GameObject.h"
#include "platform/anim/Animator.h"
#include "platform/ui/RectTransform.h"

#include <cmath>
#include <numbers>
#include <string>

namespace rg {

using platform::Vector2;

Vector2 TutorialHandMotion::OffsetFor(const std::string& state, float normalizedTime) const {
    // Only the fraction counts: 2.25 is a quarter turn, which in "Move" gives full reach sideways
    // and half of it up.
    const float turn = 2 * std::numbers::pi_v<float> * (normalizedTime - std::floor(normalizedTime));
    if (state == "Move") return {moveReach.x * std::sin(turn), moveReach.y * 0.5f * (1 - std::cos(turn))};
    return {0, idleBob * std::sin(turn)};
}

void TutorialHandMotion::LateUpdate() {
    if (!animator) return;
    platform::RectTransform::Of(gameObject())
        .SetAnchoredPosition(OffsetFor(animator->CurrentState(), animator->NormalizedTime()));
}

}  // namespace rg
