#pragma once
// The result screen's fireworks on the canvas. WinPopupFireworkFx is a particle effect whose
// particles live in its UI node's local units and are drawn by the canvas, not the world
// camera (so they show over the screen's backdrop); WinPopupFireworkGraphic on the same node
// draws them as sparks with short tails, or as tumbling confetti. Colours cycle through
// `palette` particle by particle.
//
// The fireworks of the win layout are one such effect (confetti raining from the top) whose
// children are bursts that play whenever it is switched on.

#include "platform/anim/ParticleEffect.h"
#include "platform/ui/Graphic.h"

#include <vector>

namespace rg::platform {
class Scene;
class Transform;
}  // namespace rg::platform

namespace rg {

class WinPopupFireworkFx : public platform::ParticleEffect {
public:
    // The canvas draws these particles.
    void Draw(platform::WorldPainter& /*painter*/) override {}
};

class WinPopupFireworkGraphic : public platform::Graphic {
public:
    enum class Style { Spark, Confetti };
    Style style = Style::Spark;
    std::vector<platform::Color> palette;

    void Populate(platform::UiPainter& painter) override;
    void Awake() override;
};

// The whole show at the top centre of `parent`: switched on, playing once told to.
WinPopupFireworkFx& BuildWinFireworks(platform::Scene& scene, platform::Transform& parent);

}  // namespace rg
