#pragma once
// The gift card's idle animation, driven by its animator's "Idle" state: the icon floats up and
// down and the light behind it turns slowly. Nothing moves while the animator is off (the card
// popping in).

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/anim/Animator.h"
#include "platform/ui/RectTransform.h"

namespace rg {

class AbilityGiftIdle : public platform::Component {
public:
    platform::Ref<platform::Animator> animator;
    platform::Ref<platform::RectTransform> floatingIcon;
    platform::Ref<platform::RectTransform> glow;
    // Canvas units up and down over one run of the clip.
    float floatHeight = 12;
    // Degrees per second.
    float glowSpin = 24;

    void Awake() override;
    void LateUpdate() override;

private:
    platform::Vector2 iconRest_;
};

}  // namespace rg
