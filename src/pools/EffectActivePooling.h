#pragma once
// A pool of particle effects: the gun's muzzle flash and impact, and the inner pools of the
// effect slots. Show places and plays an effect and gives it back after its main duration;
// ShowAndReturn hands it to the caller with no return, so its template must switch itself off
// when it ends (a stop action of Disable).

#include "pools/GenericObjectActivePooling.h"

#include "platform/anim/ParticleEffect.h"

namespace rg {

class EffectActivePooling : public GenericObjectActivePooling<platform::ParticleEffect> {
public:
    void Show(platform::Vector3 point) override;
    void Show(platform::Vector3 point, platform::Vector3 rot) override;
    platform::ParticleEffect* ShowAndReturn(platform::Vector3 point) override;

private:
    platform::ParticleEffect* Place(platform::Vector3 point, const platform::Vector3* rot);
};

}  // namespace rg
