#pragma once
// Scales a canvas with the screen: the canvas is laid out for `referenceResolution`, and the
// scale factor blends, in log space, between following the screen's width (match 0) and its
// height (match 1). The logical screen is always 1080 x 1920, so with the default reference the
// factor is 1; the game still sets the match weight, and another reference scales properly.

#include "platform/Component.h"
#include "platform/Math.h"

namespace rg::platform {

class CanvasScaler final : public Component {
public:
    Vector2 referenceResolution{1080, 1920};
    float matchWidthOrHeight = 0;  // 0 follows the width, 1 the height

    // Screen pixels per canvas unit.
    float ScaleFactor() const;
    // The factor for a screen of `screenSize` pixels; 1 (with an error logged once) when the
    // reference resolution is not positive.
    float ScaleFactorFor(Vector2 screenSize) const;

private:
    mutable bool reported_ = false;
};

}  // namespace rg::platform
