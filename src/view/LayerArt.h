#pragma once
// The picture of one background layer: art that repeats every `tileWidth` local units along x,
// drawn tile after tile over whatever part of the layer the camera sees, so a layer can sit at
// any x and a jump by a whole tile shows exactly the same picture. Its bounds are one tile wide;
// the layer's Paralax reads them as its repeat length. Subclasses draw one tile, plus an
// optional backdrop that is the same all along x. Both are drawn once, as pictures one tile
// wide, and shown at every tile's place (the backdrops first); they are drawn again only when
// the layer's size on screen changes (a camera zoom, a new tile width).

#include "platform/render/RecordedPicture.h"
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
    // units past either side of it. The same tile must come out wherever it is drawn.
    virtual void DrawTile(platform::WorldPainter& painter, float left) = 0;
    // Draws what is the same all along x, across local [fromX, toX]. Neighbouring tiles'
    // backdrops overlap a little, so it must not vary along x.
    virtual void DrawBackdrop(platform::WorldPainter& /*painter*/, float /*fromX*/, float /*toX*/) {}
    virtual float Overhang() const { return 2; }
    // Local units a shape that runs across the tile's side (a ridge, a rail) reaches past it:
    // tiles land on whole pixels, so neighbours may sit a pixel apart.
    float SeamOverlap() const { return seam_; }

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

private:
    // Both hold the tile at local x 0, in logical pixels around where local (0, 0) lands, and
    // are drawn again when the layer's size on screen or its tile width changed.
    platform::RecordedPicture<float> backdrop_;
    platform::RecordedPicture<float> tile_;
    float seam_ = 0;
};

}  // namespace rg
