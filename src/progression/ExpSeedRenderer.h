#pragma once
// Draws an experience seed: a faceted gem in its type's colour with a dark rim, a shine and a
// soft halo that breathes, so seeds lying on the ground catch the eye. `radius` is in world units.

#include "platform/Math.h"
#include "platform/render/Renderer2D.h"

namespace rg {

class ExpSeedRenderer : public platform::Renderer2D {
public:
    platform::Color color = platform::Color::Hex(0x3FA7F5);
    float radius = 0.22f;
    // Halo pulses a second; each seed starts at its own phase.
    float pulseSpeed = 1.4f;
    float phase = 0;
    // Draw `phase` at random when the seed first wakes, not when it is built: a pool may build
    // seeds ahead of time, and the shared random source must see the draw when the seed comes
    // into use.
    bool randomPhase = false;

    void Awake() override;
    void Draw(platform::WorldPainter& painter) override;
};

}  // namespace rg
