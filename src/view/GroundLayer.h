#pragma once
// The ground the train rides on, seen a little from above: a gravel bed with sleepers across it
// and two steel rails (the far rail's top at local y 0, where the wheels stand), a dirt path
// beside the track and grass with tufts, stones and flowers down past the bottom of the screen.

#include "view/LayerArt.h"

#include <vector>

namespace rg {

class GroundLayer final : public LayerArt {
public:
    // Sleepers are laid this far apart; a whole number of them fills a tile.
    static constexpr float kSleeperSpacing = 0.8f;

protected:
    void DrawBackdrop(platform::WorldPainter& painter, float fromX, float toX) override;
    void DrawTile(platform::WorldPainter& painter, float left) override;
    float Overhang() const override { return 1; }

private:
    enum class Kind { Tuft, Stone, Flower, Pebble };
    struct Speck {
        Kind kind;
        float x, y, size;
    };
    void Layout();

    std::vector<Speck> specks_;
    float laidOutFor_ = 0;
};

}  // namespace rg
