#pragma once
// Draws the dropped egg in the flat style of the egg counter's icon: a cream egg with speckles
// and a shine, an ink outline so it reads against the ground, and a soft shadow under it while
// it lies in the ground band. It wobbles a little while it lies still, so the player notices it.

#include "platform/render/Renderer2D.h"

namespace rg {

class EggRenderer : public platform::Renderer2D {
public:
    // Half the egg's width and height, local units.
    platform::Vector2 radii{0.42f, 0.54f};

    void Draw(platform::WorldPainter& painter) override;
};

}  // namespace rg
