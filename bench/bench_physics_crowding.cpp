// How the physics step grows with enemies massed at the train: n spiders (a kinematic body with
// a trigger circle on a child, as the game builds them) crowding round the train's trigger box,
// each nudged every step as a biting spider is, stepped through the game's physics and, in the
// same run, through a bare Box2D world holding the same bodies. Prints the step's cost per n
// (min / median of several runs), the ratio to the bare world and the growth exponent.

#include "app/GamePhysics.h"

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody2D.h"

#include <box2d/box2d.h>
#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

namespace {

using namespace rg::platform;
using Clock = std::chrono::steady_clock;

constexpr int kSteps = 150;
constexpr int kRuns = 7;
constexpr float kRadius = 0.45f;

// Where spider `i` stands at `step`: a disc round the train, swaying a little.
b2Vec2 SpiderAt(int i, int n, int step) {
    const float angle = static_cast<float>(i) * 2.39996f;  // golden angle: evenly spread
    const float r = 1.6f * std::sqrt((static_cast<float>(i) + 0.5f) / static_cast<float>(n));
    // Each bite moves it past its broad-phase margin, as running and biting spiders do.
    const float sway = 0.25f * std::sin(static_cast<float>(step) * 0.5f + static_cast<float>(i));
    return {r * std::cos(angle) + sway, -3.0f + r * std::sin(angle)};
}

// Microseconds per step of `step`, after `set` has placed the spiders for it.
double TimeSteps(const std::function<void(int)>& set, const std::function<void()>& step) {
    for (int s = 0; s < 10; ++s) {
        set(s);
        step();
    }
    double total = 0;
    for (int s = 10; s < 10 + kSteps; ++s) {
        set(s);
        const auto start = Clock::now();
        step();
        total += std::chrono::duration<double, std::micro>(Clock::now() - start).count();
    }
    return total / kSteps;
}

double GameStep(int n) {
    Scene scene;
    std::unique_ptr<PhysicsSystem> physics = rg::app::MakeGamePhysics(scene);
    GameObject& train = scene.CreateObject("Train");
    train.transform().SetPosition({0, -3, 0});
    train.AddComponent<Rigidbody2D>().SetBodyType(RigidbodyType2D::Kinematic);
    auto& box = train.AddComponent<BoxCollider2D>();
    box.SetSize({2.4f, 1.2f});
    box.SetIsTrigger(true);
    std::vector<Transform*> spiders;
    for (int i = 0; i < n; ++i) {
        GameObject& go = scene.CreateObject("Spider");
        go.AddComponent<Rigidbody2D>().SetBodyType(RigidbodyType2D::Kinematic);
        GameObject& hit = scene.CreateObject("Hit", &go.transform());
        hit.transform().SetLocalPosition({0, 0.05f, 0});
        auto& circle = hit.AddComponent<CircleCollider2D>();
        circle.SetRadius(kRadius);
        circle.SetIsTrigger(true);
        spiders.push_back(&go.transform());
    }
    scene.Frame(0.02);
    return TimeSteps(
        [&](int s) {
            for (int i = 0; i < n; ++i) {
                const b2Vec2 p = SpiderAt(i, n, s);
                spiders[static_cast<std::size_t>(i)]->SetPosition({p.x, p.y, 0});
            }
        },
        [&] { physics->FixedStep(); });
}

double BareStep(int n) {
    b2World world(b2Vec2(0.0f, -9.81f));
    auto kinematic = [&](b2Vec2 at) {
        b2BodyDef def;
        def.type = b2_kinematicBody;
        def.position = at;
        def.allowSleep = false;
        return world.CreateBody(&def);
    };
    b2Body* train = kinematic({0, -3});
    b2PolygonShape box;
    box.SetAsBox(1.2f, 0.6f);
    b2FixtureDef boxDef;
    boxDef.shape = &box;
    boxDef.isSensor = true;
    train->CreateFixture(&boxDef);
    std::vector<b2Body*> spiders;
    for (int i = 0; i < n; ++i) {
        b2Body* body = kinematic(SpiderAt(i, n, 0));
        b2CircleShape circle;
        circle.m_p = {0, 0.05f};
        circle.m_radius = kRadius;
        b2FixtureDef def;
        def.shape = &circle;
        def.isSensor = true;
        body->CreateFixture(&def);
        spiders.push_back(body);
    }
    // Placing the bodies is timed with the step: the game's step places its moved bodies too.
    std::vector<b2Vec2> at(static_cast<std::size_t>(n));
    return TimeSteps(
        [&](int s) {
            for (int i = 0; i < n; ++i) at[static_cast<std::size_t>(i)] = SpiderAt(i, n, s);
        },
        [&] {
            for (std::size_t i = 0; i < spiders.size(); ++i) spiders[i]->SetTransform(at[i], 0);
            world.Step(0.02f, PhysicsSystem::kVelocityIterations, PhysicsSystem::kPositionIterations);
        });
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The least-squares slope of log(cost) against log(n).
double Exponent(const std::vector<int>& ns, const std::vector<double>& costs) {
    double sx = 0, sy = 0, sxx = 0, sxy = 0;
    const double k = static_cast<double>(ns.size());
    for (std::size_t i = 0; i < ns.size(); ++i) {
        const double x = std::log(ns[i]), y = std::log(costs[i]);
        sx += x;
        sy += y;
        sxx += x * x;
        sxy += x * y;
    }
    return (k * sxy - sx * sy) / (k * sxx - sx * sx);
}

}  // namespace

int main() {
    const std::vector<int> ns{25, 50, 100, 200, 400};
    std::vector<double> gameMedians, bareMedians;
    fmt::print("spiders massed at the train: us per physics step, min / median of {} runs of {} steps\n", kRuns, kSteps);
    for (const int n : ns) {
        std::vector<double> game, bare;
        for (int run = 0; run < kRuns; ++run) {
            game.push_back(GameStep(n));
            bare.push_back(BareStep(n));
        }
        gameMedians.push_back(Median(game));
        bareMedians.push_back(Median(bare));
        fmt::print("  n {:3}: game {:8.1f} / {:8.1f}   bare Box2D {:8.1f} / {:8.1f}   ratio {:.2f}\n", n,
                   *std::min_element(game.begin(), game.end()), gameMedians.back(),
                   *std::min_element(bare.begin(), bare.end()), bareMedians.back(),
                   gameMedians.back() / bareMedians.back());
    }
    fmt::print("growth exponent in n: game {:.2f}, bare Box2D {:.2f}\n", Exponent(ns, gameMedians),
               Exponent(ns, bareMedians));
    return 0;
}
