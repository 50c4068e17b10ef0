/*
 * Drives a gun through the StartShoot and StopShoot events and checks when, where and with what
 * damage its bullets leave. Each test runs Start for the first frame before it posts, then steps
 * the scene and counts what the recording pools collected. A bullet leaves on the Fire event of
 * the shoot animation, not on the post, so time has to pass before a shot shows up. Recorded shots
 * pile up until a test clears them, and several counts below are totals since the start.
 */
#include "combat/GunTestSupport.h"

#include "progression/AbilitesSystem.h"

#include <cmath>
#include <string>
#include <vector>

namespace rg {
namespace {

using platform::Vector3;
using testing::GunTest;

using GunFiring = GunTest;

TEST_F(GunFiring, AShotSpawnsOneBulletAtTheBarrelWithTheGunsDamageAndTurn) {
    // The barrel's end lies 0.75 along the gun's local x. Turned by 90 degrees it comes to (0,
    // 0.75), which tells the turned point from the unturned one at (0.75, 0).
    gun->transform().SetEulerAngles({0, 0, 90});
    Start();
    Post(EventID::StartShoot);
    EXPECT_EQ(body->AnimationName(), "shoot");
    EXPECT_EQ(gunner->skeletonAnimation->AnimationName(), "shoot");
    EXPECT_TRUE(bullets->shots.empty()) << "the bullet leaves on the Fire event, not at once";

    // Long enough to pass the Fire event and well short of the next shot at 1 s, so exactly one
    // bullet is expected.
    Step(0.2);
    ASSERT_EQ(bullets->shots.size(), 1u);
    EXPECT_EQ(muzzle->shows.size(), 1u);
    const auto& shot = bullets->shots[0];
    EXPECT_NEAR(shot.point.x, 0, 1e-4);
    EXPECT_NEAR(shot.point.y, 0.75f, 1e-4);
    EXPECT_NEAR(shot.rot.z, 90, 1e-3);
    EXPECT_EQ(shot.damage, 10);
    Step(0.2);
    EXPECT_EQ(body->AnimationName(), "idle") << "the idle is queued after the shot";
}

// Bullets of one volley leave together, spread evenly across the barrel 0.2 apart and centred on
// it, while volleys follow each other 0.02 s apart.
TEST_F(GunFiring, VolleysAndSideBySideBullets) {
    struct Case {
        int volleys, perVolley;
        std::vector<float> across;  // offsets along the barrel's up axis, per volley
    };
    const std::vector<Case> cases = {
        {1, 1, {0}},
        {1, 2, {-0.1f, 0.1f}},
        {1, 3, {-0.2f, 0, 0.2f}},
        {3, 1, {0}},
        {2, 2, {-0.1f, 0.1f}},
    };
    // Turned a quarter: the up axis across the barrel points to -x.
    gun->transform().SetEulerAngles({0, 0, 90});
    Start();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.volleys) + " volleys of " + std::to_string(c.perVolley));
        bullets->shots.clear();
        gun->volleys = c.volleys;
        gun->perVolley = c.perVolley;
        Post(EventID::StartShoot);
        // Steps of a millisecond are needed to measure the 0.02 s between volleys to within 0.0015
        // s. The 0.3 s hold all volleys of one shot but end before the next shot.
        Step(0.3, 0.001);
        Post(EventID::StopShoot);
        // Must stop the test on failure, because the loops below index by this count.
        ASSERT_EQ(bullets->shots.size(), static_cast<std::size_t>(c.volleys * c.perVolley));
        for (int v = 0; v < c.volleys; ++v) {
            for (int j = 0; j < c.perVolley; ++j) {
                // Shots are stored volley by volley: with two bullets per volley, the first bullet
                // of the second volley has index 1 x 2 + 0 = 2.
                const auto& shot = bullets->shots[static_cast<std::size_t>(v * c.perVolley + j)];
                // With the gun turned a quarter, an offset of 0.1 along its up axis lands at x =
                // -0.1, hence the minus sign.
                EXPECT_NEAR(shot.point.x, -c.across[static_cast<std::size_t>(j)], 1e-4);
                EXPECT_NEAR(shot.point.y, 0.75f, 1e-4);
                EXPECT_NEAR(shot.rot.z, 90, 1e-3) << "every bullet flies along the barrel";
                EXPECT_NEAR(shot.at - bullets->shots[0].at, 0.02 * v, 0.0015) << "volley " << v;
            }
        }
    }
}

// The counts of a shot come from the abilities taken: MultiShoot at level 2 gives 3 volleys,
// DoubleShoot at level 1 two bullets side by side; one never taken counts 1.
TEST_F(GunFiring, TheTakenAbilitiesSetTheVolleysAndTheBulletsOfAShot) {
    AbilitesSystem* abilities = nullptr;
    {
        platform::Scene::Assembly assembly(scene);
        abilities = &scene.CreateObject("AbilitesSystem").AddComponent<AbilitesSystem>();
    }
    gun->countsFromAbilities = true;
    Start();
    const struct {
        std::vector<std::pair<AbilityType, int>> taken;
        // With nothing taken, one volley of one bullet gives 1; both abilities together multiply,
        // 3 volleys x 2 bullets = 6.
        std::size_t bullets;
    } cases[] = {{{}, 1}, {{{AbilityType::MultiShoot, 2}, {AbilityType::DoubleShoot, 1}}, 6}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bullets);
        abilities->abilitiesChoosed = c.taken;
        bullets->shots.clear();
        Post(EventID::StartShoot);
        Step(0.3, 0.001);
        Post(EventID::StopShoot);
        EXPECT_EQ(bullets->shots.size(), c.bullets);
    }
}

TEST_F(GunFiring, FiresEveryShootDurationUntilStopped) {
    // Set after SetUp has given the gun its info, so this duration replaces the one from there.
    gun->currentInfo.shootDuration = 0.5f;
    Start();
    Post(EventID::StartShoot);
    Step(1.2);  // shots start at 0, 0.5 and 1.0
    EXPECT_EQ(bullets->shots.size(), 3u);
    Post(EventID::StopShoot);
    EXPECT_FALSE(gun->IsFiring());
    // Two more seconds would hold four more shots at this rate, so an unchanged count shows that
    // the cycle has ended.
    Step(2);
    EXPECT_EQ(bullets->shots.size(), 3u);
}

TEST_F(GunFiring, StartShootWhileFiringRestartsTheCycleAtOnce) {
    Start();
    Post(EventID::StartShoot);
    Step(0.5);
    ASSERT_EQ(bullets->shots.size(), 1u);
    ASSERT_EQ(body->AnimationName(), "idle");

    Post(EventID::StartShoot);
    EXPECT_EQ(body->AnimationName(), "shoot");
    Step(0.2);
    EXPECT_EQ(bullets->shots.size(), 2u);
    // The old cycle's next shot (at 1.0) is gone: the new one fires at 1.5.
    Step(0.5);
    EXPECT_EQ(bullets->shots.size(), 2u);
    Step(0.4);
    EXPECT_EQ(bullets->shots.size(), 3u);
}

// StopShoot ends the cycle but not the shot whose animation has begun. The long step afterwards
// shows that this one bullet and its muzzle effect come out and nothing follows.
TEST_F(GunFiring, StopShootMidAnimationStillSpawnsThatShot) {
    Start();
    Post(EventID::StartShoot);
    Step(0.02);  // before the Fire event
    ASSERT_TRUE(bullets->shots.empty());
    Post(EventID::StopShoot);
    Step(2);
    EXPECT_EQ(bullets->shots.size(), 1u);
    EXPECT_EQ(muzzle->shows.size(), 1u);
}

TEST_F(GunFiring, DisablingTheGunStopsFiringAndItsListeners) {
    Start();
    Post(EventID::StartShoot);
    Step(0.2);
    gun->gameObject().SetActive(false);
    EXPECT_FALSE(gun->IsFiring());
    // Posted while the gun is disabled; it must be ignored and must not be caught up on when the
    // gun is enabled again.
    Post(EventID::StartShoot);
    EXPECT_FALSE(gun->IsFiring());

    gun->gameObject().SetActive(true);
    Post(EventID::StartShoot);
    EXPECT_TRUE(gun->IsFiring());
    // One listener after a disable and an enable shows that the gun was not registered twice; a
    // double registration would start two cycles per post.
    EXPECT_EQ(EventDispatcher::Instance()->ListenerCount(EventID::StartShoot), 1);
}

// Damage is read when each bullet spawns and not fixed when the shot starts. An increase of 1
// means 100 percent, so the second volley carries 10 x 2 = 20 while the first keeps 10.
TEST_F(GunFiring, EachBulletCarriesTheDamageWhenItIsSpawned) {
    gun->volleys = 2;
    Start();
    Post(EventID::StartShoot);
    Step(0.06, 0.001);  // the first volley is out, the second waits
    ASSERT_EQ(bullets->shots.size(), 1u);
    gun->ChangeBaseDamagePercent(1);
    Step(0.05, 0.001);
    ASSERT_EQ(bullets->shots.size(), 2u);
    EXPECT_EQ(bullets->shots[0].damage, 10);
    EXPECT_EQ(bullets->shots[1].damage, 20);
}

// The StartShoot posted while time stands still is held, not lost: once the scale is back at 1,
// the single shot comes out.
TEST_F(GunFiring, NothingFiresWhileTheTimeScaleIsZero) {
    Start();
    scene.time().SetTimeScale(0);
    Step(0.02);
    Post(EventID::StartShoot);
    Step(1);
    EXPECT_TRUE(bullets->shots.empty());
    scene.time().SetTimeScale(1);
    Step(0.2);
    EXPECT_EQ(bullets->shots.size(), 1u);
}

}  // namespace
}  // namespace rg
