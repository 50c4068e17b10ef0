#pragma once
// The picture of one background layer: art that repeats every `tileWidth` local units along x,
// drawn tile after tile over whatever part of the layer the camera sees, so a layer can sit at
// any x and a jump by a whole tile shows exactly the same picture. Its bounds are one tile wide;
// the layer's Paralax reads them as its repeat length. Subclasses draw one tile, plus an
// optional backdrop that is the same all along x.

#include "platform/render/Renderer2D.h"

#include <cstdint>

namespace rg {

class LayerArt : public platform::Renderer2D {
public:
    // Designer data: the repeat length in local units.
    float tileWidth = 20;

    // The width of the art's bounds in world units: one tile, times the object's scale.
    float BoundsWidth() const;

    void Draw(platform::WorldPainter& painter) final;

protected:
    // Draws the tile whose left edge is at local x `left`. Shapes may reach up to Overhang()
    // units past either side of it.
    virtual void DrawTile(platform::WorldPainter& painter, float left) = 0;
    // Draws what is the same all along x, across local [fromX, toX].
    virtual void DrawBackdrop(platform::WorldPainter& /*painter*/, float /*fromX*/, float /*toX*/) {}
    virtual float Overhang() const { return 2; }

    // A small repeatable generator, so every layer has its own fixed look without touching the
    // game's random source.
    class Dice {
    public:
        explicit Dice(std::uint32_t seed) : state_(seed ? seed : 1) {}
        // A real number in [lo, hi].
        float Range(float lo, float hi);

    private:
        std::uint32_t state_;
    };
};

}  // namespace rg
