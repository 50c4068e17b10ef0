#pragma once
// Base of the 2D colliders. A collider's shape rides the body of its nearest ancestor-or-self
// with a Rigidbody2D (and is out of the world while that body is disabled or unsimulated), or a
// kinematic body of its own that follows its transform. When either side of a touch is a
// trigger, both colliders' objects hear OnTriggerEnter2D / OnTriggerExit2D (with the other
// collider) on every enabled component, after the physics step in which the touch began or
// ended. Disabling the collider or deactivating or destroying its object takes the shape out of
// the world and sends the exits of its touches. The shape follows the object's scale; size,
// offset, scale and child placement changes apply at the next step. Moved by SetParent out from
// under its body, a collider finds its new body at the next step; moved under a nearer
// Rigidbody2D, when that body or the collider is next enabled.
//
// The scene needs a PhysicsSystem; without one a collider logs one warning and does nothing.

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/physics/PhysicsLayer.h"

class b2Body;
class b2Fixture;

namespace rg::platform {

class PhysicsSystem;
class Rigidbody2D;

// Where a collider's object sits in the frame of the body it rides: position, turn (degrees)
// and the object's world scale.
struct ColliderPlacement {
    Vector2 position;
    float degrees = 0;
    Vector2 scale{1, 1};
};

// A collider's shape in its body's frame, as the world needs it.
struct ColliderShape {
    enum class Kind { Circle, Box };
    Kind kind = Kind::Circle;
    Vector2 center;
    float radius = 0;   // circles
    Vector2 halfSize;   // boxes
    float degrees = 0;  // boxes
    bool operator==(const ColliderShape&) const = default;
};

class Collider2D : public Component {
public:
    ~Collider2D() override;

    bool isTrigger() const { return isTrigger_; }
    // Switching it on a live collider rebuilds the shape: its touches end and begin again.
    void SetIsTrigger(bool trigger);

    // Shape centre in the object's local units; changes apply at the next physics step.
    Vector2 offset() const { return offset_; }
    void SetOffset(Vector2 offset);

    PhysicsLayer layer() const { return layer_; }
    void SetLayer(PhysicsLayer layer);

    // The Rigidbody2D whose body carries this shape, or null for a collider with its own body.
    Rigidbody2D* attachedRigidbody() const;

    // True while the shape is in the physics world.
    bool IsInWorld() const { return fixture_ != nullptr; }

    // The shape in its body's frame, given where the object sits in that frame.
    virtual ColliderShape ShapeIn(const ColliderPlacement& placement) const = 0;

    void OnEnable() final;
    void OnDisable() final;
    void PrepareAhead() final;

protected:
    Collider2D() = default;
    // The offset placed in the body's frame, scaled and turned with the object.
    Vector2 CenterIn(const ColliderPlacement& placement) const;
    // A size or offset was set: the shape is worked out again at the next step.
    void MarkShapeChanged() { shapeChanged_ = true; }

private:
    friend class PhysicsSystem;

    // What the shape in the body's frame follows from, besides the collider's own numbers: the
    // object's world scale, the turn of the body, and the local place of each object between
    // the collider and its body. While these and the numbers hold, the shape is not redone.
    struct ShapeInputs {
        static constexpr int kMaxLinks = 2;
        Vector3 scale;
        float bodyDegrees = 0;
        Vector3 linkPositions[kMaxLinks] = {};
        float linkDegrees[kMaxLinks] = {};
        int links = 0;
        bool deep = false;  // more links than are kept: redone every step
        bool operator==(const ShapeInputs&) const = default;
    };

    bool isTrigger_ = false;
    Vector2 offset_;
    PhysicsLayer layer_;
    bool warnedNoSystem_ = false;

    // Owned by PhysicsSystem; it clears these when it goes first.
    PhysicsSystem* system_ = nullptr;
    b2Fixture* fixture_ = nullptr;
    b2Body* ownBody_ = nullptr;          // when no Rigidbody2D carries it
    Rigidbody2D* attached_ = nullptr;    // the one that does
    ColliderShape appliedShape_;
    ShapeInputs shapeInputs_;
    bool shapeChanged_ = true;
    int slot_ = -1;  // index in the system's list of colliders in the world
    bool known_ = false;  // listed by id in the system
    Vector2 syncedPosition_;  // own body: the transform at the last sync
    float syncedDegrees_ = 0;
};

}  // namespace rg::platform
