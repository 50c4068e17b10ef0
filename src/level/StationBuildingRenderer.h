#pragma once
// Draws the station building behind the track from its picture (StationSprite): the wooden
// checkpoint post with its flat awning roof, lookout and flag, or the brick terminal with its
// pitched roof and clock tower. The building spans the space between its two gates, so its
// width follows `halfWidth`, which the station sets with the gate distance. All but what moves
// on the game's clock (the checkpoint's flag, the terminal's clock hands) is drawn as two pictures,
// the part behind the moving shapes and the part over them, recorded again when the sprite, the
// width or the building's size on screen changes.
//
// Local units: x from the building's centre, y up from the rail top.

#include "level/StationSprite.h"

#include "platform/render/RecordedPicture.h"
#include "platform/render/Renderer2D.h"

namespace rg {

class StationBuildingRenderer : public platform::Renderer2D {
public:
    StationSprite sprite = StationSprite::Station();
    float halfWidth = 4.6f;

    void Draw(platform::WorldPainter& painter) override;

private:
    // What the pictures were recorded for.
    struct Look {
        StationSprite sprite;
        float halfWidth = 0;
        bool operator==(const Look&) const = default;
    };
    // The wall's extent in local units.
    struct Layout {
        float base, left, right, top, cx, width;
    };
    Layout Measure(float height) const;

    void DrawPlatform(platform::WorldPainter& painter) const;
    // Each building in three layers: behind the moving part, the moving part, over it.
    void DrawCheckpointBack(platform::WorldPainter& painter) const;
    void DrawCheckpointFlag(platform::WorldPainter& painter, float seconds) const;
    void DrawCheckpointFront(platform::WorldPainter& painter) const;
    void DrawTerminalBack(platform::WorldPainter& painter) const;
    void DrawTerminalHands(platform::WorldPainter& painter, float seconds) const;
    void DrawTerminalFront(platform::WorldPainter& painter) const;

    platform::RecordedPicture<Look> back_;
    platform::RecordedPicture<Look> front_;
};

}  // namespace rg
