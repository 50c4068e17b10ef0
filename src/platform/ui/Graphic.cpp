/*
 * Supplies what graphics share: the tinted colour, a rectangle hit test and a RectTransform that
 * exists from Awake on.
 */
#include "platform/ui/Graphic.h"

#include "platform/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace rg::platform {

RectTransform& Graphic::rectTransform() const { return RectTransform::Of(gameObject()); }

Color Graphic::DrawColor() const {
    return {color.r * stateTint_.r, color.g * stateTint_.g, color.b * stateTint_.b, color.a * stateTint_.a};
}

// A map without an inverse yields no local point, so that node takes no hit.
bool Graphic::RaycastHit(Vector2 screen, const Affine2D& toScreen) const {
    auto local = toScreen.Inverse(screen);
    return local && rectTransform().LocalRect().Contains(*local);
}

void Graphic::Awake() { rectTransform(); }

}  // namespace rg::platform
