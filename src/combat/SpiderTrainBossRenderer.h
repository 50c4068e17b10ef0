#pragma once
// Draws a spider train from its skeleton's current animation and time: an armoured locomotive
// boiler on eight iron legs, with a smoking stack, a swollen abdomen, a furnace maw with fangs and
// a cluster of burning eyes. It strides while it runs, lunges on strike 1, rears up and slams on
// strike 2 and collapses in smoke on death. Colours and size come from the skeleton's "look"
// (assets/data/skeletons/bosses.json). It faces +x; its feet stand on the object's
// origin line, its head 1.75 units (at size 1) right of the origin.

#include "platform/Ref.h"
#include "platform/anim/SkeletonComponent.h"
#include "platform/render/Renderer2D.h"

namespace rg {

class SpiderTrainBossRenderer : public platform::Renderer2D {
public:
    platform::Ref<platform::SkeletonComponent> skeleton;

    void Draw(platform::WorldPainter& painter) override;
};

}  // namespace rg
