#pragma once
// The front post of a station gate, with its signal lamp: the part the splitter draws over the
// train while the gate stands open. It lives on a child of the gate and follows the gate's
// renderer for the shutter's state and the colours. Drawn as a picture, recorded again when the
// colours or the lamp change.

#include "level/StationGateRenderer.h"
#include "level/StationGateSplitter.h"

#include "platform/Ref.h"
#include "platform/render/RecordedPicture.h"
#include "platform/render/Renderer2D.h"

namespace rg {

class StationGateFrontRenderer : public platform::Renderer2D {
public:
    platform::Ref<StationGateRenderer> gate;
    platform::Ref<StationGateSplitter> splitter;

    // Picks this frame's order from the splitter.
    void LateUpdate() override;
    void Draw(platform::WorldPainter& painter) override;

private:
    struct Look {
        StationSprite sprite;
        bool open = false;
        bool operator==(const Look&) const = default;
    };
    static void DrawPost(platform::WorldPainter& painter, const Look& look);

    platform::RecordedPicture<Look> picture_;
};

}  // namespace rg
