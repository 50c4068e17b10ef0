/*
 * Derives the canvas scale from the ratios of screen size to reference size, falling back to 1 for
 * unusable sizes.
 */
#include "platform/ui/CanvasScaler.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/render/Screen.h"

#include <cmath>

namespace rg::platform {

float CanvasScaler::ScaleFactor() const { return ScaleFactorFor(Screen::Size()); }

float CanvasScaler::ScaleFactorFor(Vector2 screenSize) const {
    // Written as negated comparisons so that NaN is rejected along with zero and negative sizes,
    // before the division and logarithm below.
    if (!(referenceResolution.x > 0) || !(referenceResolution.y > 0) || !(screenSize.x > 0) ||
        !(screenSize.y > 0)) {
        if (!reported_) {
            reported_ = true;
            Log::Errorf("CanvasScaler on '{}': reference resolution {}x{} and screen {}x{} must be positive; "
                        "using a scale of 1",
                        gameObject().Name(), referenceResolution.x, referenceResolution.y, screenSize.x,
                        screenSize.y);
        }
        return 1;
    }
    // Blending the logs keeps the factor between the two ratios in a way that is fair to both.
    float logWidth = std::log2(screenSize.x / referenceResolution.x);
    float logHeight = std::log2(screenSize.y / referenceResolution.y);
    // With ratios 2 and 0.5 and a match of 0.5, the logs 1 and -1 blend to 0 and the factor is 1,
    // where a plain average would give 1.25.
    return std::exp2(math::Lerp(logWidth, logHeight, math::Clamp01(matchWidthOrHeight)));
}

}  // namespace rg::platform
