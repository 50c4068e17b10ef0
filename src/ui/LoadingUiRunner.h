#pragma once
// One of the two characters that run across the loading screen, drawn in the flat style with a
// running cycle of its own: a round little courier in a cap and a streaming scarf who swings arms and legs, or a
// spider scuttling on eight legs. The cycle moves on game time like the load itself. The node's
// pivot is at the runner's feet.

#include "platform/render/Screen.h"
#include "platform/ui/Graphic.h"

namespace rg {

class LoadingUiRunner : public platform::Graphic {
public:
    enum class Kind { Courier, Spider };

    Kind kind = Kind::Courier;
    platform::Color body = platform::Color::Hex(0xEF6F6C);
    // Running steps per second.
    float stepsPerSecond = 3.2f;

    // Where the running cycle is, 0 to 1.
    float Phase() const { return phase_; }

    void Update() override;
    void Populate(platform::UiPainter& painter) override;

private:
    void DrawCourier(platform::UiPainter& painter, const platform::Rect& r) const;
    void DrawSpider(platform::UiPainter& painter, const platform::Rect& r) const;

    float phase_ = 0;
};

}  // namespace rg
