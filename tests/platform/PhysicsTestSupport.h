#pragma once
// Fixtures for the physics tests: a component that writes down the trigger calls its object
// gets, and a scene with physics that builds bullets (dynamic trigger circles) and enemies
// (kinematic bodies with their trigger on a child, tagged "Enemy").

#include "SceneTestSupport.h"

#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody2D.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace rg::platform::testing {

// "enter:<other object's name>" / "exit:<name>" for every trigger call, in order.
class TriggerLog : public Component {
public:
    std::vector<std::string> events;
    std::function<void(Collider2D&)> onEnter, onExit;

    void OnTriggerEnter2D(Collider2D& other) override {
        events.push_back("enter:" + other.gameObject().Name());
        if (onEnter) onEnter(other);
    }
    void OnTriggerExit2D(Collider2D& other) override {
        events.push_back("exit:" + other.gameObject().Name());
        if (onExit) onExit(other);
    }
};

using Events = std::vector<std::string>;

struct TestBullet {
    GameObject& object;
    Rigidbody2D& body;
    CircleCollider2D& collider;
    TriggerLog& log;
};

struct TestEnemy {
    GameObject& root;
    GameObject& hitbox;
    Rigidbody2D& body;
    CircleCollider2D& collider;
    TriggerLog& log;  // on the hitbox
};

// A scene with physics; tests that need a fresh one per table row make one each.
struct PhysicsScene {
    Scene scene;
    PhysicsSystem physics{scene};

    TestBullet MakeBullet(const std::string& name, Vector2 at, Vector2 velocity = {},
                          float radius = 0.2f) {
        GameObject& go = scene.CreateObject(name);
        go.transform().SetPosition(at);
        auto& body = go.AddComponent<Rigidbody2D>();
        body.SetGravityScale(0);
        body.SetVelocity(velocity);
        auto& collider = go.AddComponent<CircleCollider2D>();
        collider.SetIsTrigger(true);
        collider.SetRadius(radius);
        auto& log = go.AddComponent<TriggerLog>();
        return {go, body, collider, log};
    }

    TestEnemy MakeEnemy(const std::string& name, Vector2 at, float radius = 0.5f) {
        GameObject& root = scene.CreateObject(name);
        root.transform().SetPosition(at);
        auto& body = root.AddComponent<Rigidbody2D>();
        body.SetBodyType(RigidbodyType2D::Kinematic);
        GameObject& hitbox = scene.CreateObject(name + ".hitbox", &root.transform());
        hitbox.SetTag("Enemy");
        auto& collider = hitbox.AddComponent<CircleCollider2D>();
        collider.SetIsTrigger(true);
        collider.SetRadius(radius);
        auto& log = hitbox.AddComponent<TriggerLog>();
        return {root, hitbox, body, collider, log};
    }

    // One frame of exactly one physics step.
    void Step(int steps = 1) { StepFrames(scene, steps, Time::kFixedDeltaTime); }
};

class PhysicsTest : public ::testing::Test, public PhysicsScene {};

}  // namespace rg::platform::testing
