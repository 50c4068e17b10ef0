#pragma once
// Draws a spider from its skeleton's current animation and time: legs that stride while it
// runs, a head that lunges on the bite, a body curled up in death. Colours and size come from
// the skeleton's "look" (assets/data/skeletons/spiders.json).

#include "platform/Ref.h"
#include "platform/anim/SkeletonComponent.h"
#include "platform/render/Renderer2D.h"

namespace rg {

class MeleeGroundEnemyRenderer : public platform::Renderer2D {
public:
    platform::Ref<platform::SkeletonComponent> skeleton;

    void Draw(platform::WorldPainter& painter) override;
};

}  // namespace rg
