#pragma once
// A circle collider. The radius is in the object's local units (scaled by the larger of the
// object's world x and y scale) and can change at run time: the new size takes effect at the
// next physics step, without ending the touches it keeps.

#include "platform/physics/Collider2D.h"

namespace rg::platform {

class CircleCollider2D final : public Collider2D {
public:
    float radius() const { return radius_; }
    // Refuses (with a warning) a negative or non-finite radius.
    void SetRadius(float radius);

    ColliderShape ShapeIn(const ColliderPlacement& placement) const override;

private:
    float radius_ = 0.5f;
};

}  // namespace rg::platform
