#pragma once
// A body in the scene's physics world. Dynamic bodies move by their velocity (and gravity times
// their gravity scale) and write their position back into the transform after each step;
// kinematic and static bodies follow their transforms. Colliders on this object and on its
// children (down to the next Rigidbody2D) ride this body. A disabled, inactive or unsimulated
// body takes no part in the world; its touching triggers get their exits.
//
// Box2D makes contacts only when one side is dynamic: a moving trigger that must notice
// kinematic things needs a dynamic body with gravity scale 0.

#include "platform/Component.h"
#include "platform/Math.h"

#include <vector>

class b2Body;

namespace rg::platform {

class Collider2D;
class PhysicsSystem;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };

class Rigidbody2D final : public Component {
public:
    ~Rigidbody2D() override;

    RigidbodyType2D bodyType() const { return type_; }
    void SetBodyType(RigidbodyType2D type);

    // World units per second. Box2D moves a body at most 2 units per step (100 per second).
    Vector2 velocity() const;
    void SetVelocity(Vector2 velocity);

    float gravityScale() const { return gravityScale_; }
    void SetGravityScale(float scale);

    // An unsimulated body stays attached but is left out of the world.
    bool simulated() const { return simulated_; }
    void SetSimulated(bool simulated);

    // Colliders whose shapes are on this body now.
    const std::vector<Collider2D*>& AttachedColliders() const { return colliders_; }

    void OnEnable() override;
    void OnDisable() override;
    void PrepareAhead() override;
    void OnDestroy() override;

private:
    friend class PhysicsSystem;

    bool WantsWorld() const { return isActiveAndEnabled() && simulated_ && !IsDestroyed(); }

    RigidbodyType2D type_ = RigidbodyType2D::Dynamic;
    Vector2 velocity_;
    float gravityScale_ = 1;
    bool simulated_ = true;
    bool warnedNoSystem_ = false;

    // Owned by PhysicsSystem; it clears these when it goes first.
    PhysicsSystem* system_ = nullptr;
    b2Body* body_ = nullptr;
    int slot_ = -1;  // index in the system's body list
    PhysicsSystem* roomIn_ = nullptr;  // the system keeping room for it before its first wake
    std::vector<Collider2D*> colliders_;
    // What the transform and the body read at the last sync, to tell who moved it since.
    Vector2 syncedPosition_;
    float syncedDegrees_ = 0;
    Vector2 bodyPosition_;
    float bodyAngle_ = 0;
    bool warnedBadTransform_ = false;
};

}  // namespace rg::platform
