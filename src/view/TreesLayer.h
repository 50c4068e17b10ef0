#pragma once
// Near trees: a meadow up to local y 0 and a row of round trees, pines and bushes standing on
// it, just behind the track.

#include "view/LayerArt.h"

#include <vector>

namespace rg {

class TreesLayer final : public LayerArt {
protected:
    void DrawBackdrop(platform::WorldPainter& painter, float fromX, float toX) override;
    void DrawTile(platform::WorldPainter& painter, float left) override;
    float Overhang() const override { return 2; }

private:
    enum class Kind { Round, Pine, Bush };
    struct Plant {
        Kind kind;
        float x, height, shade;
    };
    void Layout();
    static void DrawRound(platform::WorldPainter& painter, const Plant& p, float x);
    static void DrawPine(platform::WorldPainter& painter, const Plant& p, float x);
    static void DrawBush(platform::WorldPainter& painter, const Plant& p, float x);

    std::vector<Plant> plants_;
    float laidOutFor_ = 0;
};

}  // namespace rg
