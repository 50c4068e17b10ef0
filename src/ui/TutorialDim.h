#pragma once
// The tutorial's darkened screen: fills its rectangle with the dim colour except for a soft,
// lighter circle centred on its parent node (the spotlight) and as wide as that node. The dim
// is drawn as a frame of quads around the circle's square plus the square's corners outside the
// circle, and a few graded rings inside the rim make the edge soft.

#include "platform/ui/Graphic.h"

namespace rg {

class TutorialDim : public platform::Graphic {
public:
    platform::Color dimColor{0.02f, 0.03f, 0.08f, 0.72f};
    // Part of the radius, inside the rim, over which the dim fades out.
    float softEdge = 0.22f;
    int softSteps = 6;

    void Populate(platform::UiPainter& painter) override;
    // Taps go to the overlay's tap area, not to the dim.
    void Awake() override;
};

}  // namespace rg
