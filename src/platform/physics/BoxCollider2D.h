#pragma once
// An axis-aligned box collider in the object's local frame (it turns and scales with the
// object). The size can change at run time and takes effect at the next physics step.

#include "platform/physics/Collider2D.h"

namespace rg::platform {

class BoxCollider2D final : public Collider2D {
public:
    Vector2 size() const { return size_; }
    // Refuses (with a warning) a size that is not positive and finite on both axes.
    void SetSize(Vector2 size);

    ColliderShape ShapeIn(const ColliderPlacement& placement) const override;

private:
    Vector2 size_{1, 1};
};

}  // namespace rg::platform
