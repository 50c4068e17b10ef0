#pragma once
// The visual of an ability effect: a particle system and what the effect does when it is shown
// (the pool calls Show after placing it and starting its particles).

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/anim/ParticleEffect.h"

namespace rg {

class BaseFx : public platform::Component {
public:
    platform::Ref<platform::ParticleEffect> fx;

    virtual void Show() = 0;
};

}  // namespace rg
