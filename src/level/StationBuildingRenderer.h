#pragma once
// Draws the station building behind the track from its picture (StationSprite): the wooden
// checkpoint post with its flat awning roof, lookout and flag, or the brick terminal with its
// pitched roof and clock tower. The building spans the space between its two gates, so its
// width follows `halfWidth`, which the station sets with the gate distance.
//
// Local units: x from the building's centre, y up from the rail top.

#include "level/StationSprite.h"

#include "platform/render/Renderer2D.h"

namespace rg {

class StationBuildingRenderer : public platform::Renderer2D {
public:
    StationSprite sprite = StationSprite::Station();
    float halfWidth = 4.6f;

    void Draw(platform::WorldPainter& painter) override;

private:
    void DrawCheckpoint(platform::WorldPainter& painter, float seconds) const;
    void DrawTerminal(platform::WorldPainter& painter) const;
    void DrawPlatform(platform::WorldPainter& painter) const;
};

}  // namespace rg
