/*
 * Checks how a gun turns about z, how its boosts compound and how the gunner's hands follow it.
 * The aiming tests set the gun's public fields, run one frame with Start, write a starting angle,
 * then feed the stick and step one more frame before reading the angle back. RotateByPoint and
 * AutoRotateByEnemy are called directly and read without stepping a frame after them. Angles are
 * compared modulo a full turn, because the same pose can read as 270 or -90.
 */
#include "combat/GunTestSupport.h"

#include <cmath>
#include <string>
#include <vector>

namespace rg {
namespace {

using platform::Vector2;
using platform::Vector3;
using testing::GunTest;

using GunAiming = GunTest;

// A vector of length 1, counted counterclockwise from +x: 90 gives (0, 1) up to rounding. It is
// never zero, so the gun takes it as input.
Vector2 Toward(float degrees) {
    const float r = degrees * 3.14159265f / 180;
    return {std::cos(r), std::sin(r)};
}

// fmod keeps the sign of its first operand, so -30 stays -30 and becomes 330 here. A reading just
// below zero lands near 360, so an expected angle of 0 needs std::remainder, as in the auto-aim
// test.
float Z(const BaseGun& gun) {
    float z = std::fmod(gun.transform().EulerAngles().z, 360.0f);
    return z < 0 ? z + 360 : z;
}

TEST_F(GunAiming, TheArcLimitWrapsThroughZero) {
    struct Case {
        // A minMove above maxMove means the arc runs through zero: 300 to 60 allows 300 up to 360
        // and 0 up to 60.
        float minMove, maxMove, from, toward, expected;
    };
    const std::vector<Case> cases = {
        {300, 60, 0, 30, 30},
        {300, 60, 30, 330, 330},   // across 0 the other way
        {300, 60, 330, 10, 10},
        {300, 60, 30, 90, 30},     // into the band between 60 and 300: stays
        {300, 60, 330, 270, 330},
        {300, 60, 0, 59, 59},      // just inside the edges
        {300, 60, 0, 301, 301},
        {0, 360, 30, 180, 180},    // a free gun turns anywhere
        {0, 360, 180, 270, 270},
    };
    // Speed times frame time is the share of the remaining angle turned in a frame. At 1000 that
    // is above 1 for a frame longer than a millisecond, and the exact landings below show that it
    // does not overshoot.
    gun->speed = 1000;  // the whole remaining angle in one frame
    Start();
    for (const Case& c : cases) {
        SCOPED_TRACE("arc " + std::to_string(c.minMove) + "/" + std::to_string(c.maxMove) + " from " +
                     std::to_string(c.from) + " toward " + std::to_string(c.toward));
        gun->minMove = c.minMove;
        gun->maxMove = c.maxMove;
        // The cases share one gun, so each writes its own start; otherwise it would begin where
        // the last case ended.
        gun->transform().SetEulerAngles({0, 0, c.from});
        stick->Set(Toward(c.toward));
        platform::testing::StepFrames(scene, 1);
        EXPECT_NEAR(Z(*gun), c.expected, 0.01f);
    }
}

TEST_F(GunAiming, EasesTheShortWayAndAddsTheRestAngle) {
    gun->minMove = 0;
    gun->maxMove = 360;
    gun->speed = 6;
    gun->offsetZ = -90;
    Start();
    // Toward 100 with the art's -90: target 10, from 350 the short way is +20.
    gun->transform().SetEulerAngles({0, 0, 350});
    stick->Set(Toward(100));
    // The frame time is given because the result depends on it. The long way round would be -340,
    // a tenth of which ends at 316.
    platform::testing::StepFrames(scene, 1, 1.0 / 60);
    EXPECT_NEAR(Z(*gun), 352, 0.01f);  // 20 x 6 x 1/60
}

TEST_F(GunAiming, TheJoystickIsIgnoredWithoutInputOrOnAutoControl) {
    gun->speed = 1000;
    gun->minMove = 0;
    gun->maxMove = 360;
    Start();
    gun->transform().SetEulerAngles({0, 0, 40});
    // A zero vector has no direction. If its angle were read as 0, the gun would leave 40.
    stick->Set({});
    platform::testing::StepFrames(scene, 1);
    EXPECT_NEAR(Z(*gun), 40, 0.01f);

    // The stick now has input and the arc is open, so the flag alone holds the gun at 40.
    gun->isAutoControlGun = true;
    stick->Set(Toward(120));
    platform::testing::StepFrames(scene, 1);
    EXPECT_NEAR(Z(*gun), 40, 0.01f);
}

TEST_F(GunAiming, RotateByPointEasesWithoutTheArc) {
    gun->speed = 1000;
    gun->minMove = 300;
    gun->maxMove = 60;
    Start();
    // The gun stands at the origin, so this point lies at 180, which the 300 to 60 arc would
    // refuse. The turn happens inside the call.
    gun->RotateByPoint({-1, 0, 0});
    EXPECT_NEAR(Z(*gun), 180, 0.01f);
}

TEST_F(GunAiming, BoostsCompoundAndLogTheirChange) {
    struct Case {
        int damage;
        std::vector<float> boosts;
        int expected;
    };
    const std::vector<Case> cases = {
        {10, {0.25f}, 12},  // 2.5 rounds to the even 2
        {10, {0.35f}, 14},  // 3.5 rounds to the even 4
        {100, {0.1f, 0.1f}, 121},
        {7, {0}, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("damage " + std::to_string(c.damage));
        // InitInfo starts currentInfo afresh, so no boost carries over from the case before.
        gun->InitInfo(GunInfo{GunName::AF1, c.damage, 1.0f, 0, 0});
        // A boost acts on the current value: 10% twice takes 100 to 110 and then 121, not 120.
        for (float p : c.boosts) gun->ChangeBaseDamagePercent(p);
        EXPECT_EQ(gun->currentInfo.damage, c.expected);
        EXPECT_EQ(gun->gunInfo.damage, c.damage) << "the record itself never changes";
    }
    // Written by the first case; the capture keeps its lines through the later ones.
    EXPECT_TRUE(log->Contains("ChangeBaseDamagePercent(25%) to 12"));

    gun->InitInfo(GunInfo{GunName::AF1, 10, 1.0f, 0, 0});
    // The duration shrinks by the given share each time: 1.0 x 0.8 = 0.8, then x 0.5 = 0.4.
    // Summing the shares first would give 0.3.
    gun->ChangeShootDurationPercent(0.2f);
    gun->ChangeShootDurationPercent(0.5f);
    EXPECT_NEAR(gun->currentInfo.shootDuration, 0.4f, 1e-6);
    EXPECT_TRUE(log->Contains("ChangeShootDurationPercent(20%) to 0.8"));
}

TEST_F(GunAiming, TheGunnerHoldsTheGunWithItsHands) {
    Start();
    std::vector<platform::Ref<platform::Transform>> poses;
    // Two different places, so hands given each other's pose would show.
    for (Vector3 at : {Vector3{1, 2, 0}, Vector3{3, 4, 0}}) {
        platform::Transform& pose = scene.CreateObject("Pose", &gun->transform()).transform();
        pose.SetPosition(at);
        poses.push_back(&pose);
    }
    gunner->SetHandPos(&gun->transform(), poses);
    ASSERT_EQ(gunner->hands.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        platform::GameObject& hand = *gunner->hands[i];
        EXPECT_TRUE(hand.activeSelf());
        // As children of the gun, the hands turn along with it.
        EXPECT_EQ(hand.transform().Parent(), &gun->transform());
        EXPECT_NEAR(hand.transform().Position().x, poses[i]->Position().x, 1e-5);
        EXPECT_NEAR(hand.transform().Position().y, poses[i]->Position().y, 1e-5);
    }
    EXPECT_EQ(gunner->skeletonAnimation->AnimationName(), "hold");

    // Fewer poses than hands: the second hand goes home and stays down.
    gunner->SetHandPos(&gun->transform(), {poses[0]});
    EXPECT_TRUE(gunner->hands[0]->activeSelf());
    EXPECT_FALSE(gunner->hands[1]->activeSelf());
    EXPECT_EQ(gunner->hands[1]->transform().Parent(), &gunner->transform());

    // Lose also takes down the hand that was still on the gun.
    gunner->Lose();
    EXPECT_FALSE(gunner->hands[0]->activeSelf());
    EXPECT_EQ(gunner->skeletonAnimation->AnimationName(), "die");
    gunner->Win();
    EXPECT_EQ(gunner->skeletonAnimation->AnimationName(), "idle");
}

TEST_F(GunAiming, MoreHandPosesThanHandsIsReportedNotFatal) {
    Start();
    // The same transform three times: only the count matters here, against the gunner's two hands.
    std::vector<platform::Ref<platform::Transform>> poses(3, &gun->transform());
    gunner->SetHandPos(&gun->transform(), poses);
    EXPECT_TRUE(log->Contains("3 hand poses but only 2 hands"));
}

}  // namespace
}  // namespace rg

namespace rg {
namespace {

using GunAutoAim = testing::GunTest;

TEST_F(GunAutoAim, TurnsStraightAtTheEnemyIgnoringTheArc) {
    gun->minMove = 300;
    gun->maxMove = 60;
    gun->offsetZ = -90;
    // Off the origin, so the direction has to be taken from the gun. Measured from the origin, the
    // enemy at (-3, 1) would lie at about 162 instead of 180.
    gun->transform().SetPosition({1, 1, 0});
    Start();
    platform::GameObject& go = scene.CreateObject("Enemy");
    BaseEnemy& enemy = go.AddComponent<BaseEnemy>();
    struct Case {
        platform::Vector3 at;
        float expected;
    };
    const std::vector<Case> cases = {
        {{1, 5, 0}, 0},         // straight up: the art's rest
        {{-3, 1, 0}, 90},       // left, well outside the joystick's arc
        {{1, 1, 4}, -90},       // on top of the gun in the plane: angle 0 plus the rest angle
    };
    for (const Case& c : cases) {
        go.transform().SetPosition(c.at);
        // No frame passes and the speed is left alone, so this is a direct turn and not an eased
        // one. For the second case: 180 plus the rest angle of -90 gives 90.
        gun->AutoRotateByEnemy(&enemy);
        // remainder gives the signed difference nearest to zero, so 270 passes for an expected
        // -90.
        EXPECT_NEAR(std::remainder(gun->transform().EulerAngles().z - c.expected, 360.0f), 0, 0.01f);
    }
    // Without an enemy the gun still shows -90, the angle the last case left.
    gun->AutoRotateByEnemy(nullptr);
    EXPECT_NEAR(std::remainder(gun->transform().EulerAngles().z + 90, 360.0f), 0, 0.01f);
}

}  // namespace
}  // namespace rg
