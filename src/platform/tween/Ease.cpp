/*
 * Gives each easing curve its name as text; the views point to string literals, so they stay valid
 * for the whole run.
 */
#include "platform/tween/Ease.h"

namespace rg::platform {

std::string_view EaseName(Ease ease) {
    switch (ease) {
        case Ease::Linear: return "Linear";
        case Ease::InSine: return "InSine";
        case Ease::OutSine: return "OutSine";
        case Ease::InOutSine: return "InOutSine";
        case Ease::InBack: return "InBack";
        case Ease::OutBack: return "OutBack";
        case Ease::InCirc: return "InCirc";
        case Ease::OutCubic: return "OutCubic";
        case Ease::OutBounce: return "OutBounce";
        case Ease::OutQuad: return "OutQuad";
    }
    // Reached only by a value outside the enumerators, such as one cast from a number.
    return "?";
}

}  // namespace rg::platform
