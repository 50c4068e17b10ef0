#pragma once
// Draws a spider train from its skeleton's current animation and time: an armoured locomotive
// boiler on eight iron legs, with a smoking stack, a swollen abdomen, a furnace maw with fangs and
// a cluster of burning eyes. It strides while it runs, lunges on strike 1, rears up and slams on
// strike 2 and collapses in smoke on death. Colours and size come from the skeleton's "look"
// (assets/data/skeletons/bosses.json). It faces +x; its feet stand on the object's
// origin line, its head 1.75 units (at size 1) right of the origin. Each hit on its boss flashes
// it pale for a moment, so the player sees the shots tell.

#include "combat/BaseBoss.h"

#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/anim/SkeletonComponent.h"
#include "platform/render/Renderer2D.h"

#include <array>

namespace rg {

class SpiderTrainBossRenderer : public platform::Renderer2D {
public:
    // The look's colours, each "#RRGGBB"; a missing or unreadable one draws the default.
    static constexpr std::array<const char*, 10> kColourKeys{"iron", "plate", "rivet", "abdomen", "mark",
                                                             "leg",  "legFar", "eye",  "fire",   "fang"};

    platform::Ref<platform::SkeletonComponent> skeleton;
    // The boss whose hits flash the drawing; none draws without flashes.
    platform::Ref<BaseBoss> boss;
    float hitFlashSeconds = 0.08f;
    float hitFlashStrength = 0.5f;

    void Draw(platform::WorldPainter& painter) override;

private:
    // How far (0 to hitFlashStrength) the colours are lifted toward white by the last hit.
    float HitFlash();

    int lastHp_ = 0;
    bool seenHp_ = false;
    double flashedAt_ = -1e9;
};

}  // namespace rg
