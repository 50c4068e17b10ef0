#include "PhysicsTestSupport.h"

#include "platform/Log.h"
#include "platform/physics/BoxCollider2D.h"

#include <optional>

namespace rg::platform {
namespace {

using testing::Events;
using testing::PhysicsTest;
using testing::TestBullet;
using testing::TestEnemy;
using testing::TriggerLog;

using PhysicsBody = PhysicsTest;

TEST_F(PhysicsBody, MovingBodiesWriteTheirTransformsAndKeepMovesMadeByCode) {
    TestBullet bullet = MakeBullet("bullet", {0, 0}, {3, 0});
    GameObject& faller = scene.CreateObject("faller");
    auto& fallerBody = faller.AddComponent<Rigidbody2D>();
    GameObject& drifter = scene.CreateObject("drifter");
    auto& drifterBody = drifter.AddComponent<Rigidbody2D>();
    drifterBody.SetBodyType(RigidbodyType2D::Kinematic);
    drifterBody.SetVelocity({0, 1});

    Step(10);
    EXPECT_NEAR(bullet.object.transform().Position().x, 0.6f, 1e-4f);
    bullet.object.transform().SetPosition({5, 5, 2});  // a move by code wins over the body
    Step(10);
    EXPECT_NEAR(bullet.object.transform().Position().x, 5.6f, 1e-4f);
    EXPECT_NEAR(bullet.object.transform().Position().y, 5.0f, 1e-6f);
    EXPECT_EQ(bullet.object.transform().Position().z, 2.0f) << "z is the transform's own";
    EXPECT_NEAR(bullet.body.velocity().x, 3.0f, 1e-6f);

    Step(30);  // one second in all
    EXPECT_NEAR(fallerBody.velocity().y, -9.81f, 1e-3f) << "gravity scale 1 falls";
    EXPECT_LT(faller.transform().Position().y, -4.0f);
    EXPECT_NEAR(drifter.transform().Position().y, 1.0f, 1e-4f);
}

// Box2D would put a body at rest to sleep after half a second, and a sleeping body makes no
// new contacts: a bullet waiting in place must still notice an enemy moved onto it.
TEST_F(PhysicsBody, RestingBodiesNeverFallAsleep) {
    TestBullet waiting = MakeBullet("waiting", {0, 0});
    TestEnemy enemy = MakeEnemy("enemy", {5, 0});
    Step(100);
    enemy.root.transform().SetPosition({0.2f, 0});
    Step(2);
    EXPECT_EQ(waiting.log.events, (Events{"enter:enemy.hitbox"}));
    EXPECT_EQ(enemy.log.events, (Events{"enter:waiting"}));
}

TEST_F(PhysicsBody, AChildColliderSitsWhereItsTransformIsOnATurnedBody) {
    TestEnemy enemy = MakeEnemy("enemy", {0, 0});
    enemy.root.transform().SetEulerAngles({0, 0, 90});
    enemy.hitbox.transform().SetLocalPosition({2, 0});  // world (0, 2)
    TestBullet up = MakeBullet("up", {0, 2});
    TestBullet right = MakeBullet("right", {2, 0});
    Step(2);
    EXPECT_EQ(up.log.events, (Events{"enter:enemy.hitbox"}));
    EXPECT_TRUE(right.log.events.empty());

    // The child moves on its body without the body moving.
    enemy.hitbox.transform().SetLocalPosition({0, -2});  // world (2, 0)
    Step(2);
    EXPECT_EQ(up.log.events, (Events{"enter:enemy.hitbox", "exit:enemy.hitbox"}));
    EXPECT_EQ(right.log.events, (Events{"enter:enemy.hitbox"}));
    EXPECT_EQ(enemy.collider.attachedRigidbody(), &enemy.body);
}

TEST_F(PhysicsBody, AColliderMovesToTheBodyItBelongsToAsThingsChange) {
    // A collider added before its Rigidbody2D starts on a body of its own, then rides the new one.
    GameObject& shell = scene.CreateObject("shell");
    auto& shellShape = shell.AddComponent<CircleCollider2D>();
    shellShape.SetIsTrigger(true);
    EXPECT_EQ(shellShape.attachedRigidbody(), nullptr);
    auto& shellBody = shell.AddComponent<Rigidbody2D>();
    shellBody.SetGravityScale(0);
    shellBody.SetVelocity({10, 0});
    EXPECT_EQ(shellShape.attachedRigidbody(), &shellBody);
    EXPECT_EQ(physics.BodyCount(), 1) << "its own body went";

    TestEnemy target = MakeEnemy("target", {2, 0});
    Step(25);
    EXPECT_EQ(target.log.events, (Events{"enter:shell", "exit:shell"})) << "the shape rode along";

    // Destroying the Rigidbody2D alone leaves its collider on a body of its own, in place.
    TestBullet bullet = MakeBullet("bullet", {2, 0});
    Step(2);
    ASSERT_TRUE(physics.IsTouching(bullet.collider, target.collider));
    scene.Destroy(target.body);
    Step(3);
    EXPECT_EQ(target.collider.attachedRigidbody(), nullptr);
    EXPECT_TRUE(target.collider.IsInWorld());
    EXPECT_TRUE(physics.IsTouching(bullet.collider, target.collider));

    // Re-parented away from its body, a collider stays where its transform is.
    TestEnemy other = MakeEnemy("other", {-4, 0});
    other.hitbox.transform().SetParent(nullptr);
    other.root.transform().SetPosition({-8, 0});
    other.hitbox.transform().SetPosition({2, 0.3f});
    Step(2);
    EXPECT_EQ(other.collider.attachedRigidbody(), nullptr);
    EXPECT_TRUE(physics.IsTouching(bullet.collider, other.collider));
}

TEST_F(PhysicsBody, BodiesMadeAheadWakeIntoTheWorldWhateverBecameOfTheOthers) {
    // As a pool makes its copies: built switched off, then prepared before any of them wakes.
    std::vector<TestEnemy> ahead;
    {
        Scene::Assembly assembly(scene);
        for (int i = 0; i < 4; ++i) {
            ahead.push_back(MakeEnemy("ahead" + std::to_string(i), {3.0f * static_cast<float>(i), 0}));
            ahead.back().root.SetActive(false);
        }
    }
    scene.PrepareAllAhead();
    scene.PrepareAllAhead();  // a second level's set-up keeps the same room
    EXPECT_EQ(physics.BodyCount(), 0);

    scene.Destroy(ahead[0].root);  // never woke
    Step();
    ahead[1].root.SetActive(true);
    TestBullet bullet = MakeBullet("bullet", {3, 0});  // not made ahead
    ahead[3].root.SetActive(true);
    Step(2);
    EXPECT_EQ(physics.BodyCount(), 3);
    EXPECT_EQ(bullet.log.events, (Events{"enter:ahead1.hitbox"}));

    ahead[2].root.SetActive(true);
    bullet.object.transform().SetPosition({6, 0});
    scene.Destroy(ahead[1].root);
    Step(2);
    EXPECT_EQ(physics.BodyCount(), 3);
    EXPECT_TRUE(physics.IsTouching(bullet.collider, ahead[2].collider));
    EXPECT_FALSE(physics.IsTouching(bullet.collider, ahead[3].collider));
}

TEST(PhysicsBodySetup, ComponentsOutliveTheirPhysicsSystemSafely) {
    ScopedLogCapture log;
    Scene scene;
    std::optional<PhysicsSystem> physics(std::in_place, scene);
    testing::PhysicsScene unused;  // a second world in another scene stays apart
    GameObject& go = scene.CreateObject("ball");
    auto& body = go.AddComponent<Rigidbody2D>();
    auto& shape = go.AddComponent<CircleCollider2D>();
    GameObject* waiting = nullptr;  // made ahead, still asleep when the world goes
    {
        Scene::Assembly assembly(scene);
        waiting = &scene.CreateObject("waiting");
        waiting->AddComponent<Rigidbody2D>();
        waiting->AddComponent<CircleCollider2D>();
        waiting->SetActive(false);
    }
    scene.PrepareAllAhead();
    testing::StepFrames(scene, 2, Time::kFixedDeltaTime);
    EXPECT_TRUE(shape.IsInWorld());
    EXPECT_EQ(unused.physics.BodyCount(), 0);

    physics.reset();
    EXPECT_FALSE(shape.IsInWorld());
    body.SetVelocity({1, 1});
    go.SetActive(false);
    go.SetActive(true);
    testing::StepFrames(scene, 2, Time::kFixedDeltaTime);
    scene.Destroy(go);
    scene.Destroy(*waiting);
    testing::StepFrames(scene, 1, Time::kFixedDeltaTime);
    EXPECT_TRUE(log->Contains("'ball' does nothing"));
}

}  // namespace
}  // namespace rg::platform
