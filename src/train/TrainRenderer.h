#pragma once
// Draws the train (a locomotive pulling a gun wagon) in the flat style from its skeleton's
// current animation and time. The skeleton data's look says, per animation, whether the train
// rides (wheels turn, the body bobs), looks damaged (soot, cracks, a dead lamp), is being hit
// (a white flash and a shudder) or breaks (it sinks, chars and loses its chimney):
//
//   "look": {"poses": {"Move1": {"moving": true, "damaged": false}, "Die": {"broken": true}}}
//
// While its colours hold (no flash, no charring), what only moves by the bob is drawn as two
// pictures: the shadow with the wheels' discs, and the body offset by the bob; the spokes and
// the rod turn, so they stay shapes. A flashing or breaking train is drawn as shapes.

#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/render/RecordedPicture.h"
#include "platform/render/Renderer2D.h"

#include <string>

namespace rg {

class TrainRenderer : public platform::Renderer2D {
public:
    // Where the gun sits on the wagon, in the train's local units.
    static constexpr platform::Vector2 kGunMount{-1.8f, 2.25f};
    static constexpr platform::Vector2 kChimneyTop{2.9f, 2.55f};

    platform::Ref<platform::SkeletonAnimation> skeleton;

    struct Pose {
        bool moving = false;
        bool damaged = false;
        bool hit = false;
        bool broken = false;
        float phase = 0;     // 0..1 through the animation
        float seconds = 0;   // into the animation
    };
    // The pose the current animation asks for (names without a look entry: by their name).
    Pose CurrentPose() const;

    void Draw(platform::WorldPainter& painter) override;

private:
    // The shadow and the wheels' rims, hubs and axles: round, so the same at any turn.
    void DrawUnderside(platform::WorldPainter& painter, const Pose& pose, platform::Vector2 shift);
    // The spokes and the connecting rod, which turn with the wheels.
    void DrawSpokes(platform::WorldPainter& painter, const Pose& pose, platform::Vector2 shift);
    // The coupling, the wagon and the locomotive.
    void DrawBody(platform::WorldPainter& painter, const Pose& pose, platform::Vector2 shift);
    void DrawLocomotive(platform::WorldPainter& painter, const Pose& pose, platform::Vector2 shift);
    void DrawWagon(platform::WorldPainter& painter, const Pose& pose, platform::Vector2 shift);
    platform::Color Tint(platform::Color base) const;

    // Per-draw tints.
    float soot_ = 0;
    float flash_ = 0;
    float char_ = 0;

    // Recorded for a damaged look or not.
    platform::RecordedPicture<bool> underside_;
    platform::RecordedPicture<bool> body_;
};

}  // namespace rg
