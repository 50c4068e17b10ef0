#pragma once
// Draws the upgrade table from its skeleton: a wooden workshop gantry that drops from above over
// the train with "Start" (landing with a bounce), hangs its tools over the train, and is hauled
// back up with "Close".
//
// Local units: x from the train's centre, y up from the rail top.

#include "platform/Ref.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/render/Renderer2D.h"

#include <string>

namespace rg {

class StationUpgradeTableRenderer : public platform::Renderer2D {
public:
    // How high above its rest the gantry hangs before the drop and after the lift.
    static constexpr float kDropHeight = 12.0f;

    platform::Ref<platform::SkeletonAnimation> skeleton;

    // The gantry's height above its rest for the animation `name` at `time` of `length` seconds.
    static float PoseLift(const std::string& name, float time, float length);

    void Draw(platform::WorldPainter& painter) override;
};

}  // namespace rg
