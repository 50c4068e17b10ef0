/*
 * Keeps a body's settings and passes changes on to the scene's physics world. Until a Box2D body
 * exists, the setters only fill fields, which PhysicsSystem reads when it creates the body.
 * Disabling takes that body out of the world but keeps it for the next enable; destroying removes
 * it.
 */
#include "platform/physics/Rigidbody2D.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsSystem.h"

#include <box2d/b2_body.h>

#include <cmath>

namespace rg::platform {

Rigidbody2D::~Rigidbody2D() {
    // Skipped when OnDestroy has already removed the body, since that clears system_.
    if (system_) system_->ForgetBody(*this);
    // Covers a body given room by PrepareAhead that never woke: system_ is null, yet the waiting
    // list still holds its pointer.
    if (roomIn_) roomIn_->DropRoom(*this);
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    if (type_ == type) return;
    type_ = type;
    if (system_) system_->ApplyBodyType(*this);
}

Vector2 Rigidbody2D::velocity() const {
    // Steps change the body's velocity, not velocity_, which keeps the last value set.
    if (!body_) return velocity_;
    const b2Vec2 v = body_->GetLinearVelocity();
    return {v.x, v.y};
}

void Rigidbody2D::SetVelocity(Vector2 velocity) {
    if (!std::isfinite(velocity.x) || !std::isfinite(velocity.y)) {
        Log::Warningf("Rigidbody2D on '{}': velocity ({}, {}) refused; it must be finite",
                      gameObject().Name(), velocity.x, velocity.y);
        return;
    }
    velocity_ = velocity;
    if (body_) body_->SetLinearVelocity({velocity.x, velocity.y});
}

void Rigidbody2D::SetGravityScale(float scale) {
    if (!std::isfinite(scale)) {
        Log::Warningf("Rigidbody2D on '{}': gravity scale {} refused; it must be finite",
                      gameObject().Name(), scale);
        return;
    }
    gravityScale_ = scale;
    if (body_) body_->SetGravityScale(scale);
}

void Rigidbody2D::SetSimulated(bool simulated) {
    if (simulated_ == simulated) return;
    simulated_ = simulated;
    // simulated_ must be written first: WantsWorld reads it during this call.
    if (system_) system_->UpdateBodyState(*this);
}

void Rigidbody2D::OnEnable() {
    if (!system_) system_ = PhysicsSystem::Of(scene());
    if (!system_) {
        if (!warnedNoSystem_) {
            warnedNoSystem_ = true;
            Log::Warningf("Rigidbody2D on '{}' does nothing: its scene has no PhysicsSystem",
                          gameObject().Name());
        }
        return;
    }
    system_->AttachBody(*this);
}

void Rigidbody2D::PrepareAhead() {
    // Room for this body in the world's list and for the colliders that will attach to it when
    // it first wakes.
    if (PhysicsSystem* system = system_ ? system_ : PhysicsSystem::Of(scene())) system->KeepRoomFor(*this);
    colliders_.reserve(gameObject().GetComponentsInChildren<Collider2D>(true).size());
}

void Rigidbody2D::OnDisable() {
    if (system_) system_->UpdateBodyState(*this);
}

void Rigidbody2D::OnDestroy() {
    // Unlike the destructor's path, this moves colliders that stay enabled to the next body up.
    if (system_) system_->RemoveBody(*this);
}

}  // namespace rg::platform
