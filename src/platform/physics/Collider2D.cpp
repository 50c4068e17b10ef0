/*
 * Holds a collider's settings and passes its life cycle on to the scene's PhysicsSystem, which
 * keeps the fixture. Size and offset changes only set a flag for the next step, while trigger and
 * layer changes go to the system at once if a fixture exists.
 */
#include "platform/physics/Collider2D.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody2D.h"

#include <cmath>

namespace rg::platform {

Collider2D::~Collider2D() {
    // Null when no system was ever found or the system went first.
    if (system_) system_->ForgetCollider(*this);
}

void Collider2D::SetIsTrigger(bool trigger) {
    // An unchanged value must not rebuild, since that would end and restart the touches.
    if (isTrigger_ == trigger) return;
    isTrigger_ = trigger;
    if (system_ && fixture_) system_->RebuildCollider(*this);
}

void Collider2D::SetOffset(Vector2 offset) {
    if (!std::isfinite(offset.x) || !std::isfinite(offset.y)) {
        Log::Warningf("Collider on '{}': offset ({}, {}) refused; it must be finite",
                      gameObject().Name(), offset.x, offset.y);
        return;
    }
    offset_ = offset;
    MarkShapeChanged();
}

void Collider2D::SetLayer(PhysicsLayer layer) {
    if (!layer.IsValid()) {
        Log::Warningf("Collider on '{}': layer {} refused; layers are 0 to {}", gameObject().Name(),
                      layer.index, PhysicsLayer::kCount - 1);
        return;
    }
    if (layer_ == layer) return;
    layer_ = layer;
    if (system_ && fixture_) system_->ApplyFilter(*this);
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
    // In the world, the body actually carrying the shape counts, even if the hierarchy has changed
    // since; otherwise the parents are searched.
    if (fixture_) return attached_;
    return GetComponentInParent<Rigidbody2D>();
}

Vector2 Collider2D::CenterIn(const ColliderPlacement& placement) const {
    // Scaled along the object's own axes before turning: offset (1, 0) at scale (3, 1) becomes (3,
    // 0), then rotates.
    const Vector2 scaled{offset_.x * placement.scale.x, offset_.y * placement.scale.y};
    return placement.position + math::Rotate(scaled, placement.degrees);
}

void Collider2D::OnEnable() {
    // Looked up again at each enable until a system is found.
    if (!system_) system_ = PhysicsSystem::Of(scene());
    if (!system_) {
        if (!warnedNoSystem_) {
            warnedNoSystem_ = true;
            Log::Warningf("The collider on '{}' does nothing: its scene has no PhysicsSystem",
                          gameObject().Name());
        }
        return;
    }
    system_->AttachCollider(*this);
}

void Collider2D::PrepareAhead() {
    // Stays silent without a system; the warning is left to OnEnable.
    if (!system_) system_ = PhysicsSystem::Of(scene());
    if (system_) system_->KnowCollider(*this);
}

void Collider2D::OnDisable() {
    if (system_) system_->DetachCollider(*this);
}

}  // namespace rg::platform
