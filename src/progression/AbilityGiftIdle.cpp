/*
 * Poses the card's icon and light anew each frame from the animator's clip time, with no running
 * total that could drift; Awake must first record the icon's resting place, which the float is
 * measured from.
 */
#include "progression/AbilityGiftIdle.h"

#include "progression/AbilityGift.h"

#include "platform/Transform.h"

#include <cmath>
#include <numbers>

namespace rg {

void AbilityGiftIdle::Awake() {
    if (platform::RectTransform* icon = floatingIcon.Get()) iconRest_ = icon->AnchoredPosition();
}

void AbilityGiftIdle::LateUpdate() {
    const platform::Animator* clip = animator.Get();
    const bool idle = clip && clip->enabled() && clip->IsInState(AbilityGift::kIdleState);
    // Outside the idle state both values are 0, which puts the icon at rest and the light at angle
    // 0.
    const float phase = idle ? clip->NormalizedTime() : 0.0f;
    const float seconds = idle ? clip->StateTime() : 0.0f;
    if (platform::RectTransform* icon = floatingIcon.Get()) {
        // One full sine per clip run: at phase 0.25 the icon is floatHeight above rest, at 0.75 as
        // far below.
        const float lift = std::sin(phase * 2 * std::numbers::pi_v<float>) * floatHeight;
        icon->SetAnchoredPosition({iconRest_.x, iconRest_.y + lift});
    }
    if (platform::RectTransform* light = glow.Get()) {
        light->transform().SetLocalEulerAngles({0, 0, std::fmod(seconds * glowSpin, 360.0f)});
    }
}

}  // namespace rg
