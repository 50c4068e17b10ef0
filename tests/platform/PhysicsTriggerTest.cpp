/*
 * Checks which trigger enter and exit calls reach the objects on both sides of a touching pair,
 * and when. A test builds enemies and bullets in a scene with physics, steps it one fixed step per
 * frame, then compares the text each side's log has gathered. Some tests hang callbacks on the log
 * that switch off or destroy objects while touches are being delivered. Objects destroyed that way
 * are freed at the end of the frame, so whatever is read afterwards has to be kept outside them.
 */
#include "PhysicsTestSupport.h"

#include "platform/Log.h"
#include "platform/physics/BoxCollider2D.h"

#include <algorithm>
#include <functional>

namespace rg::platform {
namespace {

using testing::Events;
using testing::PhysicsTest;
using testing::TestBullet;
using testing::TestEnemy;
using testing::TriggerLog;

using PhysicsTrigger = PhysicsTest;

// The bullet climbs 0.2 a step (10 units a second, 0.02 s a step) through an enemy whose trigger
// sits on a child object. The child's log must hear the touch, while a second log on the root,
// which holds the body, must stay empty.
TEST_F(PhysicsTrigger, DynamicBulletEntersAndLeavesAKinematicEnemysChildCollider) {
    TestEnemy enemy = MakeEnemy("enemy", {0, 3});
    auto& rootLog = enemy.root.AddComponent<TriggerLog>();
    TestBullet bullet = MakeBullet("bullet", {0, 0}, {0, 10});

    // Starts below the range checked later, so an enter that never comes fails the lower bound
    // too.
    float yAtEnter = -1;
    // Runs inside the delivery, so it reads where the bullet is at the moment it is told. The
    // checks show that the collider handed over is the child's, while its attached body is found
    // on the parent.
    bullet.log.onEnter = [&](Collider2D& other) {
        yAtEnter = bullet.object.transform().Position().y;
        EXPECT_TRUE(other.CompareTag("Enemy"));
        EXPECT_EQ(other.attachedRigidbody(), &enemy.body);
        EXPECT_EQ(other.transform().Parent(), &enemy.root.transform());
    };

    Step(40);  // 8 units: through the enemy and out the far side

    EXPECT_EQ(bullet.log.events, (Events{"enter:enemy.hitbox", "exit:enemy.hitbox"}));
    EXPECT_EQ(enemy.log.events, (Events{"enter:bullet", "exit:bullet"}));
    EXPECT_TRUE(rootLog.events.empty()) << "only the collider's own object is told";
    // Reach is 0.7. Box2D finds a new pair after a step's move and tests it in the next step,
    // which then moves the bullet again: it is at most two steps (0.4) in when it hears.
    EXPECT_GT(yAtEnter, 3 - 0.7f);
    // With the reach of 0.7 the touch begins at y = 2.3, so the two steps of delay allow up to
    // 2.7; the last term is rounding slack.
    EXPECT_LE(yAtEnter, 3 - 0.7f + 0.4f + 1e-4f);
    EXPECT_EQ(bullet.collider.attachedRigidbody(), &bullet.body);
    EXPECT_NEAR(bullet.object.transform().Position().y, 8.0f, 1e-3f);
    EXPECT_EQ(enemy.root.transform().Position(), Vector3(0, 3, 0)) << "kinematic: not moved";
}

// Two kinematic bodies and a collider with no body of its own are brought over one another without
// any event. A dynamic bullet put in the same place then meets those that are there, which shows
// that they were live all along.
TEST_F(PhysicsTrigger, KinematicThingsNeverMeetEachOtherButADynamicBulletMeetsThem) {
    TestEnemy resting = MakeEnemy("resting", {0, 0});
    TestEnemy passing = MakeEnemy("passing", {-3, 0});
    // A collider without any Rigidbody2D gets a kinematic body that follows its transform.
    GameObject& post = scene.CreateObject("post");
    post.transform().SetPosition({10, 0});
    auto& postShape = post.AddComponent<BoxCollider2D>();
    postShape.SetIsTrigger(true);
    auto& postLog = post.AddComponent<TriggerLog>();
    EXPECT_EQ(postShape.attachedRigidbody(), nullptr);

    // Moves x from -3 to 3 in steps of 0.2. The two radii of 0.5 overlap while x is between -1 and
    // 1, so the pair spends nine steps (i = 11 to 19) overlapped, ample time for a touch to show
    // if one were made.
    for (int i = 0; i <= 30; ++i) {  // sweeps across `resting` by transform
        passing.root.transform().SetPosition({-3.0f + 0.2f * static_cast<float>(i), 0});
        Step();
    }
    // Puts the post right over `resting`, then gives the world three steps to report a touch.
    post.transform().SetPosition({0, 0});
    Step(3);
    EXPECT_TRUE(resting.log.events.empty());
    EXPECT_TRUE(passing.log.events.empty());
    EXPECT_TRUE(postLog.events.empty());

    // At the origin the bullet overlaps `resting` and the post. `passing` ended its sweep at x =
    // 3, far outside the reach of 0.7, so its log stays empty.
    MakeBullet("bullet", {0, 0});
    Step(2);
    EXPECT_EQ(resting.log.events, (Events{"enter:bullet"}));
    EXPECT_EQ(postLog.events, (Events{"enter:bullet"})) << "its own body moved with the transform";
    EXPECT_TRUE(passing.log.events.empty());
}

// Every way of taking one side of a touching pair out of the world sends the exit once, right
// after the call (or when the deferred destroy happens), and bringing it back enters again.
TEST(PhysicsTriggerSwitch, TakingATouchingTriggerOutSendsItsExitAndBringingItBackEntersAgain) {
    using Change = std::function<void(TestBullet&, TestEnemy&, Scene&)>;
    // One row is a way out, the way back, and who hears of it. A side whose object is deactivated
    // or destroyed gets no exit itself, though its partner does. Switching off just a collider or
    // a body leaves the object active, so both sides hear.
    struct Case {
        const char* name;
        // `on` is null where there is no way back, as after a destroy; the loop then ends the row
        // early.
        Change off, on;
        bool hitboxHearsExit;
        bool bulletHearsExit;
        bool atFrameEnd;  // a deferred destroy
    };
    const Case cases[] = {
        {"hitbox collider disabled",
         [](TestBullet&, TestEnemy& e, Scene&) { e.collider.SetEnabled(false); },
         [](TestBullet&, TestEnemy& e, Scene&) { e.collider.SetEnabled(true); }, true, true, false},
        {"hitbox deactivated", [](TestBullet&, TestEnemy& e, Scene&) { e.hitbox.SetActive(false); },
         [](TestBullet&, TestEnemy& e, Scene&) { e.hitbox.SetActive(true); }, false, true, false},
        {"enemy root deactivated", [](TestBullet&, TestEnemy& e, Scene&) { e.root.SetActive(false); },
         [](TestBullet&, TestEnemy& e, Scene&) { e.root.SetActive(true); }, false, true, false},
        {"enemy body unsimulated",
         [](TestBullet&, TestEnemy& e, Scene&) { e.body.SetSimulated(false); },
         [](TestBullet&, TestEnemy& e, Scene&) { e.body.SetSimulated(true); }, true, true, false},
        {"bullet deactivated", [](TestBullet& b, TestEnemy&, Scene&) { b.object.SetActive(false); },
         [](TestBullet& b, TestEnemy&, Scene&) { b.object.SetActive(true); }, true, false, false},
        {"bullet body disabled", [](TestBullet& b, TestEnemy&, Scene&) { b.body.SetEnabled(false); },
         [](TestBullet& b, TestEnemy&, Scene&) { b.body.SetEnabled(true); }, true, true, false},
        {"both turned solid", [](TestBullet& b, TestEnemy& e, Scene&) {
             // Both colliders are switched, so neither side is a trigger any more and the pair has
             // to end as a trigger touch.
             b.collider.SetIsTrigger(false);
             e.collider.SetIsTrigger(false);
         },
         [](TestBullet& b, TestEnemy& e, Scene&) {
             b.collider.SetIsTrigger(true);
             e.collider.SetIsTrigger(true);
         },
         true, true, false},
        {"enemy destroyed", [](TestBullet&, TestEnemy& e, Scene& s) { s.Destroy(e.root); }, nullptr,
         false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A world for each row keeps the logs and bodies of one case out of the next.
        testing::PhysicsScene w;
        TestEnemy enemy = w.MakeEnemy("enemy", {0, 0});
        // The centres are 0.3 apart against a reach of 0.7, so the pair touches without anything
        // having to move.
        TestBullet bullet = w.MakeBullet("bullet", {0.3f, 0});
        w.Step(2);
        ASSERT_EQ(bullet.log.events, (Events{"enter:enemy.hitbox"}));
        ASSERT_EQ(enemy.log.events, (Events{"enter:bullet"}));

        // No step follows for the immediate rows: the exit has to be in the logs by the time this
        // call returns.
        c.off(bullet, enemy, w.scene);
        if (c.atFrameEnd) {
            EXPECT_EQ(bullet.log.events.size(), 1u) << "nothing before the destroy happens";
            w.Step();  // frees the enemy: from here on only the bullet may be looked at
        }
        const Events bulletAfterOff = c.bulletHearsExit
                                          ? Events{"enter:enemy.hitbox", "exit:enemy.hitbox"}
                                          : Events{"enter:enemy.hitbox"};
        const Events hitboxAfterOff = c.hitboxHearsExit ? Events{"enter:bullet", "exit:bullet"}
                                                        : Events{"enter:bullet"};
        EXPECT_EQ(bullet.log.events, bulletAfterOff);
        // After a destroy, `enemy` holds references to freed objects, so its log and collider may
        // not be read, here or below.
        if (!c.atFrameEnd) {
            EXPECT_EQ(enemy.log.events, hitboxAfterOff);
            EXPECT_FALSE(w.physics.IsTouching(bullet.collider, enemy.collider));
        }
        w.Step(3);
        EXPECT_EQ(bullet.log.events, bulletAfterOff) << "nothing while out";
        if (!c.atFrameEnd) {
            EXPECT_EQ(enemy.log.events, hitboxAfterOff) << "nothing while out";
        }
        if (!c.on) continue;

        c.on(bullet, enemy, w.scene);
        w.Step(2);
        // Just the last entry is compared, because the lists differ in length: a side that missed
        // the exit holds enter, enter, and one that heard it holds enter, exit, enter.
        EXPECT_EQ(bullet.log.events.back(), "enter:enemy.hitbox");
        EXPECT_EQ(enemy.log.events.back(), "enter:bullet");
        EXPECT_TRUE(w.physics.IsTouching(bullet.collider, enemy.collider));
    }
}

// A bullet overlapping two enemies begins both touches in one step; its first hit puts it away,
// so the second touch is dropped and the first enemy hears the exit in the same delivery.
TEST(PhysicsTriggerDrop, ABulletPutAwayByItsFirstHitDoesNotHitTheSecondEnemy) {
    using PutAway = std::function<void(TestBullet&, Scene&)>;
    // Two of these take effect inside the callback, while the destroy is deferred to the frame's
    // end. The second touch has to be dropped in all three cases.
    const std::pair<const char*, PutAway> ways[] = {
        {"deactivated", [](TestBullet& b, Scene&) { b.object.SetActive(false); }},
        {"collider disabled", [](TestBullet& b, Scene&) { b.collider.SetEnabled(false); }},
        {"destroyed", [](TestBullet& b, Scene& s) { s.Destroy(b.object); }},
    };
    for (const auto& [name, putAway] : ways) {
        SCOPED_TRACE(name);
        testing::PhysicsScene w;
        TestEnemy left = w.MakeEnemy("left", {-0.3f, 0});
        TestEnemy right = w.MakeEnemy("right", {0.3f, 0});
        TestBullet bullet = w.MakeBullet("bullet", {0, 0});
        // Kept outside the bullet, which the "destroyed" row frees before the results are read.
        std::vector<std::string> hits;
        bullet.log.onEnter = [&](Collider2D& other) {
            if (!other.CompareTag("Enemy")) return;
            hits.push_back(other.gameObject().Name());
            putAway(bullet, w.scene);
        };
        w.Step();
        ASSERT_EQ(hits.size(), 1u);
        // Which of the two touches is delivered first is left open, so the roles are taken from
        // the name that was recorded.
        TestEnemy& hit = hits[0] == "left.hitbox" ? left : right;
        TestEnemy& spared = hits[0] == "left.hitbox" ? right : left;
        EXPECT_EQ(hit.log.events, (Events{"enter:bullet", "exit:bullet"}));
        EXPECT_TRUE(spared.log.events.empty());

        // More steps show that the dropped touch was not merely put off.
        w.Step(5);
        EXPECT_EQ(hits.size(), 1u);
        EXPECT_TRUE(spared.log.events.empty());
    }
}

// Here the bullet survives and the enemies go. It must hear two enters and two exits, while an
// enemy that has been destroyed is told nothing more.
TEST_F(PhysicsTrigger, DestroyingTouchedObjectsSendsNothingToThemOnceFreed) {
    TestEnemy first = MakeEnemy("first", {-0.3f, 0});
    TestEnemy second = MakeEnemy("second", {0.3f, 0});
    TestBullet bullet = MakeBullet("bullet", {0, 0});
    Events heard;  // what the enemies hear, kept outside them: they are freed
    for (TestEnemy* e : {&first, &second}) {
        // Copied into the callbacks by value, so they do not depend on the enemy for its name.
        const std::string name = e->root.Name();
        e->log.onEnter = [&heard, name](Collider2D&) { heard.push_back(name + " enter"); };
        e->log.onExit = [&heard, name](Collider2D&) { heard.push_back(name + " exit"); };
    }
    bullet.log.onEnter = [&](Collider2D& other) {
        // The collider is on the child, so the parent is destroyed to take the whole enemy away,
        // body included.
        scene.Destroy(other.transform().Parent()->gameObject());
    };

    Step();  // both touches begin; the bullet destroys each enemy it hears of
    ASSERT_EQ(bullet.log.events.size(), 4u);
    EXPECT_EQ(std::count_if(bullet.log.events.begin(), bullet.log.events.end(),
                            [](const std::string& e) { return e.starts_with("exit:"); }),
              2) << "the enemies leave as they are freed at the frame's end";
    EXPECT_EQ(std::count_if(heard.begin(), heard.end(),
                            [](const std::string& e) { return e.ends_with("exit"); }),
              0) << "a destroyed enemy hears nothing";
    // An enemy may be told of the touch before or after the bullet destroys it, so anything up to
    // one enter each is accepted.
    EXPECT_LE(heard.size(), 2u);
    EXPECT_EQ(scene.Find("first"), nullptr);
    // The body left is the bullet's.
    EXPECT_EQ(physics.BodyCount(), 1);

    const Events before = heard;
    Step(3);
    EXPECT_EQ(heard, before);
    EXPECT_EQ(bullet.log.events.size(), 4u);

    MakeEnemy("third", {0, 0});
    // Cleared so that the third enemy is not destroyed by its first touch like the others.
    bullet.log.onEnter = nullptr;
    Step(2);
    EXPECT_EQ(bullet.log.events.back(), "enter:third.hitbox") << "the world carries on";
}

// Switching the object off and on makes the collider try to join a world again; the second failure
// must not repeat the warning. Warnings are counted by the quoted object name, so other log lines
// do not matter.
TEST(PhysicsTriggerSetup, WithoutAPhysicsSystemAColliderWarnsOnceAndDoesNothing) {
    ScopedLogCapture log;
    Scene scene;
    GameObject& go = scene.CreateObject("lonely");
    auto& shape = go.AddComponent<CircleCollider2D>();
    go.SetActive(false);
    go.SetActive(true);
    testing::StepFrames(scene, 3, Time::kFixedDeltaTime);
    int warnings = 0;
    for (const LogLine& line : log->Lines()) {
        if (line.text.find("'lonely'") != std::string::npos) ++warnings;
    }
    EXPECT_EQ(warnings, 1);
    EXPECT_FALSE(shape.IsInWorld());
}

}  // namespace
}  // namespace rg::platform
