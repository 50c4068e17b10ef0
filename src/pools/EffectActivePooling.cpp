/*
 * Place does the shared work of taking, moving and playing an effect, and passes on null when none
 * can be taken. Both Show forms then start a timed return that this pool owns.
 */
#include "pools/EffectActivePooling.h"

namespace rg {

using platform::ParticleEffect;

void EffectActivePooling::Show(platform::Vector3 point) {
    // Passing the effect's own duration means the pool's `deactiveTime` plays no part here.
    if (ParticleEffect* effect = Place(point, nullptr)) StartRoutine(DelayDeactive(*effect, effect->main.duration));
}

void EffectActivePooling::Show(platform::Vector3 point, platform::Vector3 rot) {
    if (ParticleEffect* effect = Place(point, &rot)) StartRoutine(DelayDeactive(*effect, effect->main.duration));
}

ParticleEffect* EffectActivePooling::ShowAndReturn(platform::Vector3 point) { return Place(point, nullptr); }

ParticleEffect* EffectActivePooling::Place(platform::Vector3 point, const platform::Vector3* rot) {
    ParticleEffect* effect = GetObjPossible();
    if (!effect) return nullptr;
    effect->transform().SetPosition(point);
    if (rot) effect->transform().SetEulerAngles(*rot);
    // Played last, so the effect starts from its new position and rotation.
    effect->Play();
    return effect;
}

}  // namespace rg
