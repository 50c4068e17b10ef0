#pragma once
// Far hills: two rolling ridges (a misty one behind a greener one) rising from local y 0, with
// dark clumps of far-off trees on the near ridge. The ridges' curves repeat every tile.

#include "view/LayerArt.h"

#include <vector>

namespace rg {

class HillsLayer final : public LayerArt {
public:
    // The height of the near (`front`) or far ridge at local x; whole numbers of waves per tile
    // make both meet themselves at the tile's seam.
    float RidgeHeight(bool front, float x) const { return front ? FrontRidge(x) : BackRidge(x); }

protected:
    void DrawTile(platform::WorldPainter& painter, float left) override;
    float Overhang() const override { return 1; }

private:
    struct Clump {
        float x, size;
    };
    float BackRidge(float x) const;
    float FrontRidge(float x) const;
    void DrawRidge(platform::WorldPainter& painter, float left, bool front, platform::Color color) const;
    void Layout();

    std::vector<Clump> clumps_;
    float laidOutFor_ = 0;
};

}  // namespace rg
