/*
 * Keeps a checked box size and turns it, with the object's placement, into the shape in the body's
 * frame.
 */
#include "platform/physics/BoxCollider2D.h"

#include "platform/GameObject.h"
#include "platform/Log.h"

#include <cmath>

namespace rg::platform {

void BoxCollider2D::SetSize(Vector2 size) {
    // Comparisons with NaN are false, so the sign tests alone would let it through.
    if (!std::isfinite(size.x) || !std::isfinite(size.y) || size.x <= 0 || size.y <= 0) {
        Log::Warningf("BoxCollider2D on '{}': size ({}, {}) refused; both sides must be > 0",
                      gameObject().Name(), size.x, size.y);
        return;
    }
    size_ = size;
    MarkShapeChanged();
}

ColliderShape BoxCollider2D::ShapeIn(const ColliderPlacement& placement) const {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Box;
    shape.center = CenterIn(placement);
    // Mirrored objects have negative scale: size (2, 1) at scale (-3, 2) gives half sides (3, 1).
    shape.halfSize = {size_.x * std::abs(placement.scale.x) * 0.5f,
                      size_.y * std::abs(placement.scale.y) * 0.5f};
    shape.degrees = placement.degrees;
    return shape;
}

}  // namespace rg::platform
