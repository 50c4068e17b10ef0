#pragma once
// The glow behind the egg while it flares at the world origin: a golden halo and slowly turning
// rays that open up when the flare is switched on. It sits on the flare's object, next to its
// sparkles, so it shows and hides with them.

#include "platform/render/Renderer2D.h"

namespace rg {

class EggFlareRenderer : public platform::Renderer2D {
public:
    float radius = 2.0f;
    int rays = 12;
    // Turns per second.
    float spin = 0.12f;
    // Seconds for the rays to open fully.
    float openSeconds = 0.25f;

    void OnEnable() override;
    void Draw(platform::WorldPainter& painter) override;

private:
    double shownAt_ = 0;
};

}  // namespace rg
