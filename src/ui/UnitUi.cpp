/*
 * Writes a counter's number and punches its icon; an unset reference skips the step.
 */
#include "ui/UnitUi.h"

#include "platform/Scene.h"
#include "platform/tween/TransformTweens.h"

#include <string>

namespace rg {

void UnitUi::UpdateText(int value) {
    if (platform::Text* label = displayText.Get()) label->text = std::to_string(value);
}

void UnitUi::PunchScale() {
    platform::Transform* target = icon.Get();
    if (!target) return;
    platform::TweenManager& tweens = scene().tweens();
    // True completes the running punch, so the new one starts from the rest scale.
    tweens.KillTarget(target, true);
    platform::tweens::DOPunchScale(tweens, *target, kPunch, kPunchDuration, kPunchVibrato, kPunchElasticity);
}

}  // namespace rg
