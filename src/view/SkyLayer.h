#pragma once
// The sky: a soft gradient from the horizon (local y 0) up past the top of the screen, with
// flat puffy clouds that drift with the layer. Place it with its origin on the horizon, behind
// every other layer.

#include "view/LayerArt.h"

#include <vector>

namespace rg {

class SkyLayer final : public LayerArt {
protected:
    void DrawBackdrop(platform::WorldPainter& painter, float fromX, float toX) override;
    void DrawTile(platform::WorldPainter& painter, float left) override;
    float Overhang() const override { return 3; }

private:
    struct Cloud {
        float x, y, size;
    };
    void Layout();

    std::vector<Cloud> clouds_;
    float laidOutFor_ = 0;
};

}  // namespace rg
