#pragma once
// Draws the gun in the flat style: a round turret with a barrel along the object's +x, which
// kicks back on the shot animation and springs out again. Colours and the kick come from the
// skeleton data's look ("body", "barrel", "trim", "recoil" in units).

#include "platform/Ref.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/render/Renderer2D.h"

#include <string>

namespace rg {

class GunRenderer : public platform::Renderer2D {
public:
    platform::Ref<platform::SkeletonAnimation> skeleton;
    std::string shootAnim = "shoot";
    float barrelLength = 0.75f;

    void Draw(platform::WorldPainter& painter) override;

    // How far the barrel is pulled back now, in units (0 at rest).
    float Recoil() const;
};

}  // namespace rg
