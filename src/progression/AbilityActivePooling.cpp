/*
 * Takes an effect from the inherited pool, places and starts it, then leaves its switch-off to a
 * delayed routine after either Show, or to the caller after ShowAndReturn, which passes on null
 * when the pool yields nothing.
 */
#include "progression/AbilityActivePooling.h"

#include "platform/Log.h"

namespace rg {

void AbilityActivePooling::Show(platform::Vector3 point) {
    BaseFx* effect = Place(point, nullptr);
    if (!effect) return;
    // The particles' own duration sets the delay before the effect is switched off; an effect
    // without particles uses deactiveTime instead.
    const float duration = effect->fx ? effect->fx->main.duration : deactiveTime;
    platform::Log::Tracef("baseFx.fx.main.duration = {}", duration);
    StartRoutine(DelayDeactive(*effect, duration));
}

void AbilityActivePooling::Show(platform::Vector3 point, platform::Vector3 rot) {
    BaseFx* effect = Place(point, &rot);
    if (!effect) return;
    StartRoutine(DelayDeactive(*effect, effect->fx ? effect->fx->main.duration : deactiveTime));
}

BaseFx* AbilityActivePooling::ShowAndReturn(platform::Vector3 point) { return Place(point, nullptr); }

void AbilityActivePooling::ReturnToPool(BaseFx& obj) {
    if (obj.fx) obj.fx->Stop();
    obj.gameObject().SetActive(false);
}

BaseFx* AbilityActivePooling::Place(platform::Vector3 point, const platform::Vector3* rot) {
    BaseFx* effect = GetObjPossible();
    if (!effect) return nullptr;
    effect->transform().SetPosition(point);
    if (rot) effect->transform().SetEulerAngles(*rot);
    if (effect->fx) effect->fx->Play();
    effect->Show();
    return effect;
}

}  // namespace rg
