#pragma once
// Draws the bat in the flat style from its skeleton's current animation and time: wings that
// flap while it flies, wings thrown back and an open mouth while it shoots, and a tumble that
// greys it out when it dies. The skeleton data's look names the pose of each animation:
//
//   "look": {"poses": {"fly": {"flap": 1.0}, "attack": {"attack": true}, "die": {"dead": true}}}

#include "platform/Ref.h"
#include "platform/anim/SkeletonComponent.h"
#include "platform/render/Renderer2D.h"

namespace rg {

class RangedFlyEnemyRenderer : public platform::Renderer2D {
public:
    platform::Ref<platform::SkeletonComponent> skeleton;

    struct Pose {
        float flap = 1;      // wing beats per animation length
        bool attack = false;
        bool dead = false;
        float phase = 0;     // 0..1 through the animation
    };
    Pose CurrentPose() const;

    void Draw(platform::WorldPainter& painter) override;
};

}  // namespace rg
