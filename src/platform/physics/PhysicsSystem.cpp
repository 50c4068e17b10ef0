#include "platform/physics/PhysicsSystem.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Room.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"

#include <box2d/box2d.h>

#include <cmath>
#include <cstdint>

namespace rg::platform {
namespace {

// Box2D needs an area to give a box a mass; a box never gets thinner than this.
constexpr float kMinHalfSide = b2_linearSlop;
// A child collider's place is worked out from world positions each step; rounding below these
// is not a move.
constexpr float kPlaceTolerance = 1e-4f;
constexpr float kTurnTolerance = 1e-3f;

b2Vec2 ToB2(Vector2 v) { return {v.x, v.y}; }
Vector2 Flat(Vector3 v) { return {v.x, v.y}; }
bool Finite(Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

b2BodyType ToB2(RigidbodyType2D type) {
    switch (type) {
        case RigidbodyType2D::Dynamic: return b2_dynamicBody;
        case RigidbodyType2D::Kinematic: return b2_kinematicBody;
        case RigidbodyType2D::Static: return b2_staticBody;
    }
    return b2_dynamicBody;
}

std::uintptr_t ToUserData(int colliderId) {
    return static_cast<std::uintptr_t>(static_cast<std::intptr_t>(colliderId));
}
int FromUserData(std::uintptr_t data) {
    return static_cast<int>(static_cast<std::intptr_t>(data));
}

bool Near(Vector2 a, Vector2 b, float tolerance) {
    return std::abs(a.x - b.x) <= tolerance && std::abs(a.y - b.y) <= tolerance;
}

// Sizes are compared exactly (a tweened radius changes a little every step); places and turns
// with a tolerance, as they come out of world-space arithmetic.
bool SameShape(const ColliderShape& a, const ColliderShape& b) {
    return a.kind == b.kind && a.radius == b.radius && a.halfSize == b.halfSize &&
           Near(a.center, b.center, kPlaceTolerance) &&
           std::abs(a.degrees - b.degrees) <= kTurnTolerance;
}

bool Usable(const ColliderShape& s) {
    return Finite(s.center) && std::isfinite(s.radius) && Finite(s.halfSize) &&
           std::isfinite(s.degrees);
}

void SetBox(b2PolygonShape& box, const ColliderShape& s) {
    box.SetAsBox(std::max(s.halfSize.x, kMinHalfSide), std::max(s.halfSize.y, kMinHalfSide),
                 ToB2(s.center), s.degrees * math::Deg2Rad);
}

// Writes `s` into a live fixture's own shape (the fixture keeps its contacts).
void Reshape(b2Shape& shape, const ColliderShape& s) {
    if (shape.GetType() == b2Shape::e_circle) {
        auto& circle = static_cast<b2CircleShape&>(shape);
        circle.m_p = ToB2(s.center);
        circle.m_radius = s.radius;
    } else {
        SetBox(static_cast<b2PolygonShape&>(shape), s);
    }
}

// Like a default Rigidbody2D elsewhere, a dynamic body weighs 1 whatever its shapes (Box2D would
// give one without shapes no mass, and then gravity would not pull it). Box2D recomputes the
// mass whenever a shape goes or the type changes, so this follows each of those.
void KeepUnitMass(b2Body& body) {
    if (body.GetType() != b2_dynamicBody || body.GetMass() == 1.0f) return;
    b2MassData mass;
    mass.mass = 1.0f;
    mass.center = b2Vec2_zero;
    mass.I = 0.0f;
    body.SetMassData(&mass);
}

}  // namespace

// Box2D calls this inside the step and inside calls that remove shapes; it only writes down
// which trigger pairs began or ended touching.
class PhysicsSystem::ContactRecorder final : public b2ContactListener {
public:
    explicit ContactRecorder(TriggerDispatcher& dispatcher) : dispatcher_(dispatcher) {}
    void BeginContact(b2Contact* contact) override { Record(*contact, true); }
    void EndContact(b2Contact* contact) override { Record(*contact, false); }

private:
    void Record(b2Contact& contact, bool began) {
        b2Fixture* a = contact.GetFixtureA();
        b2Fixture* b = contact.GetFixtureB();
        if (!a->IsSensor() && !b->IsSensor()) return;  // solid against solid: no trigger
        dispatcher_.Record(FromUserData(a->GetUserData().pointer),
                           FromUserData(b->GetUserData().pointer), began);
    }

    TriggerDispatcher& dispatcher_;
};

PhysicsSystem::PhysicsSystem(Scene& scene)
    : scene_(scene),
      recorder_(std::make_unique<ContactRecorder>(dispatcher_)),
      world_(std::make_unique<b2World>(b2Vec2(0.0f, -9.81f))) {
    if (scene_.GetSystem<PhysicsSystem>()) {
        Log::Warning("A second PhysicsSystem was made for one scene; colliders use the first");
    }
    world_->SetContactListener(recorder_.get());
    world_->SetAllowSleeping(false);
    scene_.AddSystem(*this);
}

PhysicsSystem::~PhysicsSystem() {
    scene_.RemoveSystem(*this);
    // The components outlive the world here: leave them detached, with nothing to call back.
    for (auto& [id, c] : known_) {
        c->system_ = nullptr;
        c->fixture_ = nullptr;
        c->ownBody_ = nullptr;
        c->attached_ = nullptr;
        c->slot_ = -1;
        c->known_ = false;
    }
    for (Rigidbody2D* b : bodies_) {
        b->system_ = nullptr;
        b->body_ = nullptr;
        b->slot_ = -1;
        b->colliders_.clear();
    }
    for (Rigidbody2D* b : waiting_) b->roomIn_ = nullptr;
    world_->SetContactListener(nullptr);
}

PhysicsSystem* PhysicsSystem::Of(const Scene& scene) { return scene.GetSystem<PhysicsSystem>(); }

Vector2 PhysicsSystem::gravity() const {
    const b2Vec2 g = world_->GetGravity();
    return {g.x, g.y};
}

void PhysicsSystem::SetGravity(Vector2 gravity) {
    if (!Finite(gravity)) {
        Log::Warningf("PhysicsSystem: gravity ({}, {}) refused; it must be finite", gravity.x,
                      gravity.y);
        return;
    }
    world_->SetGravity(ToB2(gravity));
}

void PhysicsSystem::SetLayerCollision(PhysicsLayer a, PhysicsLayer b, bool collide) {
    if (!a.IsValid() || !b.IsValid()) {
        Log::Warningf("PhysicsSystem: layer pair ({}, {}) refused; layers are 0 to {}", a.index,
                      b.index, PhysicsLayer::kCount - 1);
        return;
    }
    layers_.Set(a, b, collide);
    for (Collider2D* c : colliders_) {
        if (c->layer_ == a || c->layer_ == b) ApplyFilter(*c);
    }
}

bool PhysicsSystem::IsTouching(const Collider2D& a, const Collider2D& b) const {
    return dispatcher_.IsTouching(a.GetInstanceID(), b.GetInstanceID());
}

int PhysicsSystem::BodyCount() const { return world_->GetBodyCount(); }

int PhysicsSystem::ContactCount() const { return world_->GetContactCount(); }

void PhysicsSystem::FixedStep() {
    {
        TriggerDispatcher::Hold hold(dispatcher_);
        PushTransforms();
        world_->Step(static_cast<float>(Time::kFixedDeltaTime), kVelocityIterations,
                     kPositionIterations);
        PullTransforms();
    }
    dispatcher_.Dispatch();
}

// ---- bodies ----

void PhysicsSystem::EnsureBody(Rigidbody2D& rb) {
    if (rb.body_) return;
    if (rb.roomIn_ == this) {
        DropRoom(rb);
    } else {
        KeepRoom(bodies_, bodies_.size() + 1 + waiting_.size());
    }
    const Transform& t = rb.transform();
    Vector2 position = Flat(t.Position());
    float degrees = t.EulerAngles().z;
    if (!Finite(position) || !std::isfinite(degrees)) {
        Log::Warningf("Rigidbody2D on '{}': its transform is not finite; the body starts at 0",
                      rb.gameObject().Name());
        position = {};
        degrees = 0;
    }
    b2BodyDef def;
    def.type = ToB2(rb.type_);
    def.position = ToB2(position);
    def.angle = degrees * math::Deg2Rad;
    def.linearVelocity = ToB2(rb.velocity_);
    def.gravityScale = rb.gravityScale_;
    def.allowSleep = false;
    def.awake = true;
    def.enabled = rb.WantsWorld();
    rb.body_ = world_->CreateBody(&def);
    KeepUnitMass(*rb.body_);
    rb.system_ = this;
    rb.slot_ = static_cast<int>(bodies_.size());
    bodies_.push_back(&rb);
    rb.syncedPosition_ = position;
    rb.syncedDegrees_ = degrees;
    rb.bodyPosition_ = {rb.body_->GetPosition().x, rb.body_->GetPosition().y};
    rb.bodyAngle_ = rb.body_->GetAngle();
}

void PhysicsSystem::AttachBody(Rigidbody2D& rb) {
    EnsureBody(rb);
    MatchBodyState(rb);
    RebindColliders(rb);
    dispatcher_.Dispatch();
}

void PhysicsSystem::UpdateBodyState(Rigidbody2D& rb) {
    MatchBodyState(rb);
    dispatcher_.Dispatch();
}

void PhysicsSystem::MatchBodyState(Rigidbody2D& rb) {
    if (!rb.body_) return;
    const bool want = rb.WantsWorld();
    if (want == rb.body_->IsEnabled()) return;
    if (want) {
        // It may have been moved while it was out of the world.
        const Transform& t = rb.transform();
        const Vector2 position = Flat(t.Position());
        const float degrees = t.EulerAngles().z;
        if (Finite(position) && std::isfinite(degrees)) {
            rb.body_->SetTransform(ToB2(position), degrees * math::Deg2Rad);
            rb.syncedPosition_ = position;
            rb.syncedDegrees_ = degrees;
            rb.bodyPosition_ = {rb.body_->GetPosition().x, rb.body_->GetPosition().y};
            rb.bodyAngle_ = rb.body_->GetAngle();
        }
    }
    rb.body_->SetEnabled(want);  // disabling ends its touches at once: their exits are queued
}

void PhysicsSystem::ApplyBodyType(Rigidbody2D& rb) {
    if (!rb.body_ || rb.body_->GetType() == ToB2(rb.type_)) return;
    rb.body_->SetType(ToB2(rb.type_));  // ends its touches; they begin again at the next step
    KeepUnitMass(*rb.body_);
    dispatcher_.Dispatch();
}

void PhysicsSystem::RemoveBody(Rigidbody2D& rb) {
    if (!rb.body_) return;
    // Its colliders that stay (the component went, not the object) move to the next body up.
    const std::vector<Collider2D*> riders = rb.colliders_;
    for (Collider2D* c : riders) DestroyFixture(*c);
    world_->DestroyBody(rb.body_);
    rb.body_ = nullptr;
    ForgetBody(rb);
    for (Collider2D* c : riders) {
        if (!c->IsDestroyed() && c->isActiveAndEnabled()) PlaceCollider(*c);
    }
    dispatcher_.Dispatch();
}

void PhysicsSystem::ForgetBody(Rigidbody2D& rb) {
    DropRoom(rb);
    // Freed without OnDestroy: its riders lose their shapes with the body and are not moved.
    for (Collider2D* c : rb.colliders_) {
        c->fixture_ = nullptr;
        c->attached_ = nullptr;
        UnlistCollider(*c);
    }
    rb.colliders_.clear();
    if (rb.body_) world_->DestroyBody(rb.body_);
    rb.body_ = nullptr;
    if (rb.slot_ >= 0) {
        const auto slot = static_cast<std::size_t>(rb.slot_);
        bodies_[slot] = bodies_.back();
        bodies_[slot]->slot_ = rb.slot_;
        bodies_.pop_back();
    }
    rb.slot_ = -1;
    rb.system_ = nullptr;
}

void PhysicsSystem::RebindColliders(Rigidbody2D& rb) {
    // Colliders below that rode another body (or their own) belong to this one now. Pooled
    // objects come back every few frames: the list is a kept buffer.
    std::vector<Collider2D*> below = std::move(rebindBuffer_);
    rb.gameObject().GetComponentsInChildren(below);
    for (Collider2D* c : below) {
        if (!c->fixture_ || c->attached_ == &rb) continue;
        if (c->GetComponentInParent<Rigidbody2D>() != &rb) continue;
        DestroyFixture(*c);
        PlaceCollider(*c);
    }
    rebindBuffer_ = std::move(below);
}

// ---- colliders ----

void PhysicsSystem::AttachCollider(Collider2D& c) {
    PlaceCollider(c);
    dispatcher_.Dispatch();
}

void PhysicsSystem::DetachCollider(Collider2D& c) {
    DestroyFixture(c);  // ends its touches at once: their exits are queued
    dispatcher_.Dispatch();
}

void PhysicsSystem::ForgetCollider(Collider2D& c) {
    // Being freed: nothing is delivered from here, and nothing about it is delivered later.
    DestroyFixture(c);
    known_.erase(c.GetInstanceID());
    dispatcher_.Forget(c.GetInstanceID());
    c.known_ = false;
    c.system_ = nullptr;
}

void PhysicsSystem::ApplyFilter(Collider2D& c) {
    if (!c.fixture_) return;
    b2Filter filter;
    filter.categoryBits = PhysicsLayerMatrix::Bit(c.layer_);
    filter.maskBits = layers_.MaskOf(c.layer_);
    c.fixture_->SetFilterData(filter);  // pairs it no longer meets end at the next step
    // Box2D would look for the pairs it now meets only after the next step; re-placing the body
    // makes it look at the start of that step.
    b2Body& body = *c.fixture_->GetBody();
    body.SetTransform(body.GetPosition(), body.GetAngle());
}

void PhysicsSystem::RebuildCollider(Collider2D& c) {
    DestroyFixture(c);
    PlaceCollider(c);
    dispatcher_.Dispatch();
}

void PhysicsSystem::KnowCollider(Collider2D& c) {
    if (c.known_) return;
    known_[c.GetInstanceID()] = &c;
    c.known_ = true;
    c.system_ = this;
    KeepRoom(colliders_, known_.size());
}

void PhysicsSystem::KeepRoomFor(Rigidbody2D& rb) {
    if (rb.body_ || rb.roomIn_) return;
    rb.roomIn_ = this;
    waiting_.push_back(&rb);
    KeepRoom(bodies_, bodies_.size() + waiting_.size());
}

void PhysicsSystem::DropRoom(Rigidbody2D& rb) {
    if (rb.roomIn_ != this) return;
    std::erase(waiting_, &rb);
    rb.roomIn_ = nullptr;
}

void PhysicsSystem::PlaceCollider(Collider2D& c) {
    if (c.fixture_) return;
    KnowCollider(c);
    b2Body* body = nullptr;
    Rigidbody2D* rb = c.GetComponentInParent<Rigidbody2D>();
    if (rb) {
        EnsureBody(*rb);
        body = rb->body_;
        c.attached_ = rb;
        rb->colliders_.push_back(&c);
    } else {
        const Transform& t = c.transform();
        Vector2 position = Flat(t.Position());
        float degrees = t.EulerAngles().z;
        if (!Finite(position) || !std::isfinite(degrees)) {
            position = {};
            degrees = 0;
        }
        b2BodyDef def;
        def.type = b2_kinematicBody;
        def.position = ToB2(position);
        def.angle = degrees * math::Deg2Rad;
        def.allowSleep = false;
        def.awake = true;
        c.ownBody_ = world_->CreateBody(&def);
        c.syncedPosition_ = position;
        c.syncedDegrees_ = degrees;
        body = c.ownBody_;
    }

    ColliderShape shape = c.ShapeIn(PlacementOf(c));
    if (!Usable(shape)) {
        Log::Warningf("The collider on '{}' has a shape that is not finite (check its scale); "
                      "it starts as a point", c.gameObject().Name());
        shape = ColliderShape{shape.kind, {}, 0, {}, 0};
    }
    b2CircleShape circle;
    b2PolygonShape box;
    b2FixtureDef def;
    if (shape.kind == ColliderShape::Kind::Circle) {
        circle.m_p = ToB2(shape.center);
        circle.m_radius = shape.radius;
        def.shape = &circle;
    } else {
        SetBox(box, shape);
        def.shape = &box;
    }
    def.isSensor = c.isTrigger_;
    def.density = 0.0f;  // the body's mass is set, not summed from its shapes
    def.filter.categoryBits = PhysicsLayerMatrix::Bit(c.layer_);
    def.filter.maskBits = layers_.MaskOf(c.layer_);
    def.userData.pointer = ToUserData(c.GetInstanceID());
    c.fixture_ = body->CreateFixture(&def);
    c.appliedShape_ = shape;
    c.shapeChanged_ = !ReadShapeInputs(c, c.shapeInputs_);
    ListCollider(c);
}

void PhysicsSystem::DestroyFixture(Collider2D& c) {
    if (!c.fixture_) return;
    if (c.ownBody_) {
        world_->DestroyBody(c.ownBody_);
        c.ownBody_ = nullptr;
    } else if (c.attached_) {
        c.attached_->body_->DestroyFixture(c.fixture_);
        KeepUnitMass(*c.attached_->body_);
        std::erase(c.attached_->colliders_, &c);
        c.attached_ = nullptr;
    }
    c.fixture_ = nullptr;
    UnlistCollider(c);
}

void PhysicsSystem::ListCollider(Collider2D& c) {
    c.slot_ = static_cast<int>(colliders_.size());
    colliders_.push_back(&c);
}

void PhysicsSystem::UnlistCollider(Collider2D& c) {
    if (c.slot_ < 0) return;
    const auto slot = static_cast<std::size_t>(c.slot_);
    colliders_[slot] = colliders_.back();
    colliders_[slot]->slot_ = c.slot_;
    colliders_.pop_back();
    c.slot_ = -1;
}

ColliderPlacement PhysicsSystem::PlacementOf(const Collider2D& c) const {
    ColliderPlacement placement;
    const Transform& t = c.transform();
    placement.scale = Flat(t.LossyScale());
    if (c.attached_ && &c.attached_->gameObject() != &c.gameObject()) {
        const Transform& bt = c.attached_->transform();
        const float bodyDegrees = bt.EulerAngles().z;
        placement.position = math::Rotate(Flat(t.Position()) - Flat(bt.Position()), -bodyDegrees);
        placement.degrees = t.EulerAngles().z - bodyDegrees;
    }
    return placement;
}

// ---- each step ----

void PhysicsSystem::PushTransforms() {
    for (Rigidbody2D* rb : bodies_) {
        b2Body& body = *rb->body_;
        if (!body.IsEnabled()) continue;
        const Transform& t = rb->transform();
        const Vector2 position = Flat(t.Position());
        const float degrees = t.EulerAngles().z;
        if (position == rb->syncedPosition_ && degrees == rb->syncedDegrees_) continue;
        if (!Finite(position) || !std::isfinite(degrees)) {
            if (!rb->warnedBadTransform_) {
                rb->warnedBadTransform_ = true;
                Log::Warningf("Rigidbody2D on '{}': its transform is not finite; the body stays",
                              rb->gameObject().Name());
            }
            continue;
        }
        body.SetTransform(ToB2(position), degrees * math::Deg2Rad);
        rb->syncedPosition_ = position;
        rb->syncedDegrees_ = degrees;
        rb->bodyPosition_ = {body.GetPosition().x, body.GetPosition().y};
        rb->bodyAngle_ = body.GetAngle();
    }

    std::vector<Collider2D*> strays;
    Collider2D::ShapeInputs inputs;
    for (Collider2D* c : colliders_) {
        if (!ReadShapeInputs(*c, inputs)) {
            strays.push_back(c);  // re-parented away from its body
            continue;
        }
        if (c->ownBody_) {
            const Transform& t = c->transform();
            const Vector2 position = Flat(t.Position());
            const float degrees = t.EulerAngles().z;
            if ((position != c->syncedPosition_ || degrees != c->syncedDegrees_) &&
                Finite(position) && std::isfinite(degrees)) {
                c->ownBody_->SetTransform(ToB2(position), degrees * math::Deg2Rad);
                c->syncedPosition_ = position;
                c->syncedDegrees_ = degrees;
            }
        }
        // Most colliders only ride along: their shape in the body's frame stays as it is.
        if (c->shapeChanged_ || inputs.deep || !(inputs == c->shapeInputs_)) {
            c->shapeInputs_ = inputs;
            c->shapeChanged_ = false;
            SyncShape(*c);
        }
    }
    for (Collider2D* c : strays) {
        DestroyFixture(*c);
        PlaceCollider(*c);
    }
}

bool PhysicsSystem::ReadShapeInputs(const Collider2D& c, Collider2D::ShapeInputs& inputs) {
    inputs = {};
    // A collider with a body of its own is placed by its own transform.
    const Transform* body = c.attached_ ? &c.attached_->transform() : &c.transform();
    bool reached = false;
    Vector3 scale = Vector3::One();
    for (const Transform* t = &c.transform(); t; t = t->Parent()) {
        scale = Vector3::Scale(scale, t->LocalScale());
        if (reached) continue;
        if (t == body) {
            reached = true;
        } else if (inputs.links < Collider2D::ShapeInputs::kMaxLinks) {
            inputs.linkPositions[inputs.links] = t->LocalPosition();
            inputs.linkDegrees[inputs.links] = t->LocalEulerAngles().z;
            ++inputs.links;
        } else {
            inputs.deep = true;
        }
    }
    inputs.scale = scale;
    // A child's place in the body's frame can also turn with the body, under uneven scales.
    if (inputs.links > 0) inputs.bodyDegrees = body->EulerAngles().z;
    return reached;
}

void PhysicsSystem::SyncShape(Collider2D& c) {
    const ColliderShape shape = c.ShapeIn(PlacementOf(c));
    if (SameShape(shape, c.appliedShape_) || !Usable(shape)) return;
    Reshape(*c.fixture_->GetShape(), shape);
    c.appliedShape_ = shape;
    b2Body& body = *c.fixture_->GetBody();
    // Re-placing the body refreshes the shape's broad-phase box now; left alone, Box2D would
    // notice the new size only after the body next moves out of its old box.
    body.SetTransform(body.GetPosition(), body.GetAngle());
}

void PhysicsSystem::PullTransforms() {
    for (Rigidbody2D* rb : bodies_) {
        const b2Body& body = *rb->body_;
        if (!body.IsEnabled() || body.GetType() == b2_staticBody) continue;
        const b2Vec2 p = body.GetPosition();
        const float angle = body.GetAngle();
        if (p.x == rb->bodyPosition_.x && p.y == rb->bodyPosition_.y && angle == rb->bodyAngle_) {
            continue;
        }
        Transform& t = rb->transform();
        t.SetPosition({p.x, p.y, t.Position().z});
        if (angle != rb->bodyAngle_) {
            Vector3 euler = t.EulerAngles();
            euler.z = angle * math::Rad2Deg;
            t.SetEulerAngles(euler);
        }
        rb->bodyPosition_ = {p.x, p.y};
        rb->bodyAngle_ = angle;
        rb->syncedPosition_ = Flat(t.Position());
        rb->syncedDegrees_ = t.EulerAngles().z;
    }
}

}  // namespace rg::platform
