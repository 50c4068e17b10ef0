#pragma once
// Particle effects by slot: one inner pool (EffectActivePooling) per slot, made on first use.
// The scene's death, bite and impact effects are pools of this kind. A slot without a template
// shows nothing.

#include "pools/GenericNestedPooling.h"

#include "platform/anim/ParticleEffect.h"

namespace rg {

class MultiEffectFxPooling : public GenericNestedPooling<platform::ParticleEffect> {
public:
    MultiEffectFxPooling();

    // Shows the effect of slot `index`; it gives itself back after its duration.
    void Show(int index, platform::Vector3 pos);
    void Show(int index, platform::Vector3 pos, platform::Vector3 rot);
    // Takes, places and plays the effect of slot `index` with no return; null for an empty slot.
    platform::ParticleEffect* ShowAndReturn(int index, platform::Vector3 pos);
};

}  // namespace rg
