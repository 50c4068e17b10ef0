#pragma once
// Draws the gunner in the flat style: a helmeted figure that bobs while idle or holding the gun,
// leans back on each shot and slumps on death. Colours come from the skeleton data's look
// ("skin", "shirt", "helmet"). The hands are separate objects drawn by GunnerHandRenderer.

#include "platform/Ref.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/render/Renderer2D.h"

namespace rg {

class GunnerRenderer : public platform::Renderer2D {
public:
    platform::Ref<platform::SkeletonAnimation> skeleton;

    void Draw(platform::WorldPainter& painter) override;
};

// One of the gunner's gloved hands.
class GunnerHandRenderer : public platform::Renderer2D {
public:
    void Draw(platform::WorldPainter& painter) override;
};

}  // namespace rg
