#pragma once
// The scene's 2D physics: one Box2D world per scene. Each fixed step it pushes the transforms of
// kinematic and static bodies, and of any body whose transform code moved, into the world;
// applies shape changes; steps 0.02 s; writes moving bodies' positions back into their
// transforms; then delivers the trigger enters and exits the step recorded. Box2D callbacks only
// record collider ids: the world is never changed inside one. Exits caused outside the step
// (disabling a touching trigger) are delivered right after the change, or at the end of the
// delivery that caused them. Bodies never sleep.
//
//     PhysicsSystem physics(scene);   // before the scene's colliders are enabled
//     physics.SetLayerCollision(kGunBullets, kGunBullets, false);
//     auto& body = bullet.AddComponent<Rigidbody2D>();
//     body.SetGravityScale(0);
//     body.SetVelocity({0, 12});
//     auto& shape = bullet.AddComponent<CircleCollider2D>();
//     shape.SetIsTrigger(true);
//     shape.SetRadius(0.2f);
//     shape.SetLayer(kGunBullets);
//     // components on `bullet` now receive OnTriggerEnter2D / OnTriggerExit2D

#include "platform/Math.h"
#include "platform/SceneSystem.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsLayer.h"
#include "platform/physics/TriggerDispatcher.h"

#include <memory>
#include <unordered_map>
#include <vector>

class b2Body;
class b2World;

namespace rg::platform {

class Rigidbody2D;
class Scene;
struct ColliderPlacement;

class PhysicsSystem final : public SceneSystem {
public:
    static constexpr int kVelocityIterations = 8;
    static constexpr int kPositionIterations = 3;

    explicit PhysicsSystem(Scene& scene);
    ~PhysicsSystem() override;
    PhysicsSystem(const PhysicsSystem&) = delete;
    PhysicsSystem& operator=(const PhysicsSystem&) = delete;

    // The physics of a scene, when one was made for it.
    static PhysicsSystem* Of(const Scene& scene);

    void FixedStep() override;

    Vector2 gravity() const;
    void SetGravity(Vector2 gravity);

    // Whether colliders on these two layers test each other (all pairs do at first).
    void SetLayerCollision(PhysicsLayer a, PhysicsLayer b, bool collide);
    bool LayersCollide(PhysicsLayer a, PhysicsLayer b) const { return layers_.Collide(a, b); }

    // Whether the two colliders' touch has been reported as entered and not yet exited.
    bool IsTouching(const Collider2D& a, const Collider2D& b) const;

    int BodyCount() const;
    int ContactCount() const;

private:
    friend class Rigidbody2D;
    friend class Collider2D;
    class ContactRecorder;

    // Called by the components.
    void AttachBody(Rigidbody2D& body);
    void UpdateBodyState(Rigidbody2D& body);
    void RemoveBody(Rigidbody2D& body);
    void ForgetBody(Rigidbody2D& body);
    void ApplyBodyType(Rigidbody2D& body);
    void AttachCollider(Collider2D& collider);
    // Records a collider before its first attach (a copy made ahead of use).
    void KnowCollider(Collider2D& collider);
    // Keeps room in the body list for a body made ahead of use, so its first wake adds no block.
    void KeepRoomFor(Rigidbody2D& body);
    void DropRoom(Rigidbody2D& body);
    void DetachCollider(Collider2D& collider);
    void ForgetCollider(Collider2D& collider);
    void ApplyFilter(Collider2D& collider);
    void RebuildCollider(Collider2D& collider);

    // Internals: none of these delivers trigger events; the callers above do, at their end.
    void EnsureBody(Rigidbody2D& body);
    void MatchBodyState(Rigidbody2D& body);
    void PlaceCollider(Collider2D& collider);
    void DestroyFixture(Collider2D& collider);
    void RebindColliders(Rigidbody2D& body);
    void PushTransforms();
    void PullTransforms();
    void SyncShape(Collider2D& collider);
    // Reads what the collider's shape follows from; false when its body is no longer above it.
    static bool ReadShapeInputs(const Collider2D& collider, Collider2D::ShapeInputs& inputs);
    ColliderPlacement PlacementOf(const Collider2D& collider) const;
    void ListCollider(Collider2D& collider);
    void UnlistCollider(Collider2D& collider);

    Scene& scene_;
    PhysicsLayerMatrix layers_;
    std::unordered_map<int, Collider2D*> known_;  // every live collider that has been attached
    TriggerDispatcher dispatcher_{known_};
    std::unique_ptr<ContactRecorder> recorder_;
    std::unique_ptr<b2World> world_;  // after the recorder: the world goes first
    std::vector<Rigidbody2D*> bodies_;     // every body with a Box2D body
    // Bodies with room kept in `bodies_` that have no Box2D body yet: its capacity stays at least
    // its size plus these. Every known collider likewise has room in `colliders_`.
    std::vector<Rigidbody2D*> waiting_;
    std::vector<Collider2D*> colliders_;   // every collider in the world
    std::vector<Collider2D*> rebindBuffer_;
};

}  // namespace rg::platform
