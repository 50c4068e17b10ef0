#pragma once
// A flat rounded bar drawn in the world, filled from its left edge by `fillAmount` (0..1): the
// images of the health bars that float over the train, the enemies and the bosses.

#include "platform/Math.h"
#include "platform/render/Renderer2D.h"

namespace rg {

class WorldFillImage : public platform::Renderer2D {
public:
    platform::Vector2 size{2.4f, 0.3f};  // the full bar, world units at scale 1
    platform::Color color{1, 1, 1, 1};
    float fillAmount = 1;

    void Draw(platform::WorldPainter& painter) override;
};

}  // namespace rg
