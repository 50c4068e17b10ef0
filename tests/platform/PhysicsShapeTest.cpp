#include "PhysicsTestSupport.h"

#include "platform/Log.h"
#include "platform/physics/BoxCollider2D.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace rg::platform {
namespace {

using testing::Events;
using testing::PhysicsTest;
using testing::TestBullet;
using testing::TestEnemy;

using PhysicsShapeLive = PhysicsTest;
using PhysicsLayers = PhysicsTest;

// Touches that begin in the same step come in the world's order; compare them as sets.
Events Sorted(Events events) {
    std::sort(events.begin(), events.end());
    return events;
}

// A resting dynamic trigger at the origin and an enemy 3 units away: changing the first one's
// shape at run time reaches the enemy at the very next step, and undoing it leaves at the next.
TEST(PhysicsShape, ShapeChangesAtRunTimeTakeEffectAtTheNextStep) {
    using Change = std::function<void(GameObject&, bool reach)>;
    const std::pair<const char*, Change> cases[] = {
        {"circle radius",
         [](GameObject& go, bool reach) {
             go.GetComponent<CircleCollider2D>()->SetRadius(reach ? 3.0f : 0.5f);
         }},
        {"circle offset",
         [](GameObject& go, bool reach) {
             go.GetComponent<CircleCollider2D>()->SetOffset(reach ? Vector2{2.5f, 0} : Vector2{});
         }},
        {"object scale",
         [](GameObject& go, bool reach) {
             go.transform().SetLocalScale(reach ? Vector3{6, 6, 1} : Vector3::One());
         }},
        {"box size",
         [](GameObject& go, bool reach) {
             if (!go.GetComponent<BoxCollider2D>()) {
                 go.GetComponent<CircleCollider2D>()->SetEnabled(false);
                 auto& box = go.AddComponent<BoxCollider2D>();
                 box.SetIsTrigger(true);
             }
             go.GetComponent<BoxCollider2D>()->SetSize(reach ? Vector2{6, 1} : Vector2{1, 1});
         }},
    };
    for (const auto& [name, change] : cases) {
        SCOPED_TRACE(name);
        testing::PhysicsScene w;
        TestEnemy enemy = w.MakeEnemy("enemy", {3, 0});
        TestBullet bomb = w.MakeBullet("bomb", {0, 0}, {}, 0.5f);
        change(bomb.object, false);
        w.Step(3);
        ASSERT_TRUE(enemy.log.events.empty());

        change(bomb.object, true);
        w.Step();
        EXPECT_EQ(enemy.log.events, (Events{"enter:bomb"}));
        change(bomb.object, false);
        w.Step();
        EXPECT_EQ(enemy.log.events, (Events{"enter:bomb", "exit:bomb"}));
    }
}

// The same for a trigger that rides a resting body from below: what moves or grows it in the
// body's frame is a scale above the body or an object between the two (however many there are).
TEST(PhysicsShape, ChangesAboveAndBelowTheBodyReachARidingTrigger) {
    struct Case {
        const char* name;
        int links;  // objects from the body down to the trigger's, the trigger's included
        std::function<void(std::vector<GameObject*>& chain, bool reach)> change;  // holder, body, links
    };
    auto move = [](int at, Vector3 away, Vector3 near) {
        return [=](std::vector<GameObject*>& chain, bool reach) {
            chain[static_cast<std::size_t>(at)]->transform().SetLocalPosition(reach ? near : away);
        };
    };
    const Case cases[] = {
        {"holder scale", 1,
         [](std::vector<GameObject*>& chain, bool reach) {
             chain[0]->transform().SetLocalScale(reach ? Vector3{6, 6, 1} : Vector3::One());
         }},
        {"trigger moved", 1, move(2, {}, {2.5f, 0, 0})},
        {"middle moved", 2, move(2, {}, {2.5f, 0, 0})},
        {"middle turned", 2,
         [](std::vector<GameObject*>& chain, bool reach) {
             chain[3]->transform().SetLocalPosition({2.5f, 0, 0});
             chain[2]->transform().SetLocalEulerAngles({0, 0, reach ? 0.0f : 180.0f});
         }},
        {"top of a long chain moved", 4, move(2, {}, {2.5f, 0, 0})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing::PhysicsScene w;
        TestEnemy enemy = w.MakeEnemy("enemy", {3, 0});
        std::vector<GameObject*> chain{&w.scene.CreateObject("holder")};
        chain.push_back(&w.scene.CreateObject("body", &chain.back()->transform()));
        chain.back()->AddComponent<Rigidbody2D>().SetGravityScale(0);
        for (int i = 0; i < c.links; ++i) {
            chain.push_back(&w.scene.CreateObject(i + 1 == c.links ? "probe" : "link", &chain.back()->transform()));
        }
        auto& probe = chain.back()->AddComponent<CircleCollider2D>();
        probe.SetIsTrigger(true);
        c.change(chain, false);
        w.Step(3);
        ASSERT_TRUE(enemy.log.events.empty());

        c.change(chain, true);
        w.Step();
        EXPECT_EQ(enemy.log.events, (Events{"enter:probe"}));
        c.change(chain, false);
        w.Step();
        EXPECT_EQ(enemy.log.events, (Events{"enter:probe", "exit:probe"}));
    }
}

// A growing blast (a radius tweened every step) keeps its touches: each enemy enters once.
TEST_F(PhysicsShapeLive, AGrowingRadiusEntersEachEnemyOnce) {
    TestEnemy near = MakeEnemy("near", {1.5f, 0});
    TestEnemy far = MakeEnemy("far", {0, -3.5f});
    TestBullet blast = MakeBullet("blast", {0, 0}, {}, 0.1f);
    for (int i = 1; i <= 20; ++i) {
        blast.collider.SetRadius(0.1f + 0.2f * static_cast<float>(i));
        Step();
    }
    EXPECT_EQ(near.log.events, (Events{"enter:blast"}));
    EXPECT_EQ(far.log.events, (Events{"enter:blast"}));
    EXPECT_EQ(blast.log.events.size(), 2u);
}

TEST_F(PhysicsShapeLive, BadSizesAndLayersAreRefusedWithAMessage) {
    ScopedLogCapture log;
    TestBullet bullet = MakeBullet("shell", {0, 0});
    bullet.collider.SetRadius(-1);
    bullet.collider.SetRadius(std::nanf(""));
    auto& box = bullet.object.AddComponent<BoxCollider2D>();
    box.SetSize({0, 2});
    bullet.collider.SetLayer(PhysicsLayer{16});
    EXPECT_EQ(bullet.collider.radius(), 0.2f);
    EXPECT_EQ(box.size(), Vector2(1, 1));
    EXPECT_EQ(bullet.collider.layer(), PhysicsLayer{});
    int named = 0;
    for (const LogLine& line : log->Lines()) {
        if (line.text.find("'shell'") != std::string::npos) ++named;
    }
    EXPECT_EQ(named, 4);
    Step(2);
    EXPECT_TRUE(bullet.collider.IsInWorld());
}

// Gun bullets skip each other in the broad phase (no contact is even made) but still meet
// enemy bullets and enemies on the default layer.
TEST_F(PhysicsLayers, GunBulletsSkipEachOtherButMeetEnemyBulletsAndEnemies) {
    constexpr PhysicsLayer kGunBullets{1};
    constexpr PhysicsLayer kEnemyBullets{2};
    physics.SetLayerCollision(kGunBullets, kGunBullets, false);
    EXPECT_FALSE(physics.LayersCollide(kGunBullets, kGunBullets));
    EXPECT_TRUE(physics.LayersCollide(kGunBullets, kEnemyBullets));

    TestBullet a = MakeBullet("a", {0, 0});
    TestBullet b = MakeBullet("b", {0.1f, 0});
    TestBullet foe = MakeBullet("foe", {10, 0});
    a.collider.SetLayer(kGunBullets);
    b.collider.SetLayer(kGunBullets);
    foe.collider.SetLayer(kEnemyBullets);
    Step(2);
    EXPECT_TRUE(a.log.events.empty());
    EXPECT_EQ(physics.ContactCount(), 0);

    foe.object.transform().SetPosition({0.05f, 0.1f});
    MakeEnemy("enemy", {0, 0});
    Step(2);
    EXPECT_EQ(Sorted(a.log.events), (Events{"enter:enemy.hitbox", "enter:foe"}));
    EXPECT_EQ(Sorted(b.log.events), (Events{"enter:enemy.hitbox", "enter:foe"}));
    EXPECT_EQ(foe.log.events.size(), 3u);
    EXPECT_EQ(physics.ContactCount(), 5) << "every pair but a-b";

    // Changing the matrix reaches live colliders.
    physics.SetLayerCollision(kGunBullets, kEnemyBullets, false);
    physics.SetLayerCollision(kGunBullets, kGunBullets, true);
    Step();
    EXPECT_EQ(Sorted(a.log.events),
              (Events{"enter:b", "enter:enemy.hitbox", "enter:foe", "exit:foe"}));
}

}  // namespace
}  // namespace rg::platform
