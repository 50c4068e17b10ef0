#pragma once
// Draws a bullet in the flat style: a glowing slug along the bullet's local x axis (its flight
// direction), or a round orb when `length` equals `width`.

#include "platform/Math.h"
#include "platform/render/Renderer2D.h"

namespace rg {

class BulletRenderer : public platform::Renderer2D {
public:
    float length = 0.5f;  // local units along x
    float width = 0.2f;
    platform::Color core = platform::Color::Hex(0xFDF6E3);
    platform::Color glow = platform::Color::Hex(0xF2B134);

    void Draw(platform::WorldPainter& painter) override;
};

}  // namespace rg
