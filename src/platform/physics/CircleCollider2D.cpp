/*
 * Keeps a checked radius and turns it into a circle in the body's frame.
 */
#include "platform/physics/CircleCollider2D.h"

#include "platform/GameObject.h"
#include "platform/Log.h"

#include <algorithm>
#include <cmath>

namespace rg::platform {

void CircleCollider2D::SetRadius(float radius) {
    // Zero is accepted here, unlike a box's side.
    if (!std::isfinite(radius) || radius < 0) {
        Log::Warningf("CircleCollider2D on '{}': radius {} refused; it must be a number >= 0",
                      gameObject().Name(), radius);
        return;
    }
    radius_ = radius;
    MarkShapeChanged();
}

ColliderShape CircleCollider2D::ShapeIn(const ColliderPlacement& placement) const {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Circle;
    shape.center = CenterIn(placement);
    // A circle cannot stretch, so the larger scale wins: radius 0.5 at scale (-3, 2) gives 1.5.
    shape.radius = radius_ * std::max(std::abs(placement.scale.x), std::abs(placement.scale.y));
    return shape;
}

}  // namespace rg::platform
