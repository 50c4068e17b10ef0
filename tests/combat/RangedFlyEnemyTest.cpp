// The bat: its tour over the spawn points, its shooting rhythm, where it takes position and its
// designer data.

#include "combat/RangedFlyEnemy.h"
#include "combat/RangedFlyEnemyBuilder.h"
#include "combat/RangedFlyEnemyData.h"
#include "combat/BulletPrefabs.h"
#include "combat/EnemyBullet.h"
#include "pools/ObjectPooling.h"

#include "core/EventDispatcher.h"
#include "core/GameManager.h"
#include "level/EnemySpawner.h"
#include "train/TrainBuilder.h"
#include "train/TrainController.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/anim/SkeletonComponent.h"
#include "platform/assets/AssetLoader.h"
#include "platform/render/Renderer2D.h"

#include "core/CoreTestSupport.h"
#include "platform/SceneTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace rg {
namespace {

using platform::Vector2;
using platform::Vector3;
using platform::testing::StepFrames;
using platform::testing::StepSeconds;

// Compares each coordinate on its own, so a failure names the axis that is off.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// An empty list gives the index back, so the bat has somewhere to stay. Because the first match
// decides, a repeated entry cuts the tour short: in {3, 1, 3, 7} a bat at 3 goes to 1 and back to
// 3, and never gets to 7.
TEST(RangedFlyEnemyTour, NextIndexFollowsTheListAndWraps) {
    struct Case {
        std::vector<int> loop;
        int index;
        int next;
    };
    const std::vector<Case> cases{
        {{0, 2, 4, 6}, 4, 6},
        {{0, 2, 4, 6}, 6, 0},   // the last entry wraps to the first
        {{0, 2, 4, 6}, 5, 0},   // not listed: the tour starts over
        {{0, 2, 4, 6}, -1, 0},
        {{3, 1, 3, 7}, 3, 1},   // the first match decides
        {{2}, 2, 2},
        {{}, 5, 5},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RangedFlyEnemy::NextTourIndex(c.loop, c.index), c.next) << "index " << c.index;
    }
}

class RangedFlyEnemyPosition : public ::testing::Test {
protected:
    platform::Scene scene;
    // Initialised from the scene, so it has to be declared after it.
    platform::Transform& point = scene.CreateObject("AttackPoint").transform();
};

// The direction from train to spawn point is (0, 1). Times the range of 3 and with the spread of
// (1, 0) added, the offset is (1, 3), and from the attack point at (1, 2) that gives (2, 5).
TEST_F(RangedFlyEnemyPosition, FactorScalesEveryWorldCoordinate) {
    point.SetPosition({1, 2, 0});
    const Vector3 train{1, 2, 0};
    const Vector3 spawn{1, 12, 0};  // straight above the train
    const Vector2 spread{0.5f, 0};
    // attackRange 3 up, the spread 0.5 x 2 to the right, from the attack point.
    const Vector3 unscaled{2, 5, 0};
    ExpectNear(RangedFlyEnemy::PositionFor(train, spawn, point, spread, 3, 2, 1), unscaled);
    // The factor applies to the finished world position and not just to the offset: 0.9 x (2, 5) =
    // (1.8, 4.5), where scaling the offset alone would give (1.9, 4.7).
    ExpectNear(RangedFlyEnemy::PositionFor(train, spawn, point, spread, 3, 2, 0.9f), {1.8f, 4.5f, 0});
}

// The offset is taken in the attack point's local space: (1.5, 0) doubled is (3, 0), turned a
// quarter is (0, 3), and from the point at (0, 1) it ends at (0, 4).
TEST_F(RangedFlyEnemyPosition, AttackPointRotationAndScaleApply) {
    point.SetPosition({0, 1, 0});
    point.SetLocalEulerAngles({0, 0, 90});
    point.SetLocalScale({2, 2, 2});
    // Toward +x locally is +y in the world once turned a quarter, twice as far.
    ExpectNear(RangedFlyEnemy::PositionFor({0, 0, 0}, {10, 0, 0}, point, {0, 0}, 1.5f, 0, 1), {0, 4, 0});
}

// A distance of about a millionth counts as no direction at all. Normalising it would push the bat
// the full 5 units up; what remains is the spread, -1 x 0.5.
TEST_F(RangedFlyEnemyPosition, SpawnPointOnTheTrainLeavesOnlyTheSpread) {
    point.SetPosition({0, 0, 0});
    ExpectNear(RangedFlyEnemy::PositionFor({3, 3, 0}, {3, 3.000001f, 0}, point, {0, -1}, 5, 0.5f, 1), {0, -0.5f, 0});
}

// A train at the origin, eight spawn points around it (point s at 45° x s, 10 units out) and a
// bat that takes position exactly (no spread) 2 units from the attack point.
class RangedFlyEnemyTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameManager::IsPauseGame = false;
        platform::DataErrors errors;
        auto skeleton = LoadBatSkeleton(errors);
        // Stops before the scene is built if the skeleton did not load, as the bat is built from
        // it.
        ASSERT_TRUE(errors.empty()) << errors.front();
        {
            platform::Scene::Assembly assembly(scene);
            scene.CreateObject("EventDispatcher").AddComponent<EventDispatcher>();
            GameManager& game = scene.CreateObject("GameManager").AddComponent<GameManager>();
            game.trainData.trains.push_back(TrainInfo{100});
            game.gunData.guns.push_back(GunInfo{});
            game.trainExpData.exps = {0, 0, 10, 25};
            train = &BuildTrain(scene, nullptr);
            platform::GameObject& spawnerObject = scene.CreateObject("EnemySpawner");
            spawner = &spawnerObject.AddComponent<EnemySpawner>();
            for (int s = 0; s < 8; ++s) {
                // The factor is 45 degrees in radians, so point 0 lies to the right of the train
                // and point 2 straight above it.
                const float a = static_cast<float>(s) * 0.785398163f;
                scene.CreateObject("Spawn", &spawnerObject.transform())
                    .transform()
                    .SetPosition({10 * std::cos(a), 10 * std::sin(a), 0});
                // The list gets one entry per spawn point, in step with the children created
                // above.
                spawner->percentDirs.push_back(1);
            }
            RangedFlyEnemyData data;
            // A move range of 0 multiplies the spread away, so asking for the same spot twice
            // gives the same position and the tests can compare exactly.
            data.moveRange = 0;
            data.attackRange = 2;
            // Fast enough for the first flight to be over within the 0.3 s that the tour test
            // waits.
            data.speedMove = 50;
            bat = &BuildRangedFlyEnemy(scene, nullptr, skeleton, data);
        }
        StepFrames(scene, 1);
        // Records the game time of each Attack event in the animation, not of each bullet, so
        // shots can be counted even when no bullet is spawned.
        bat->skeleton->state().Event += [this](platform::TrackEntry&, const platform::AnimationEvent& e) {
            if (e.name == "Attack") shots.push_back(scene.time().GameTime());
        };
    }

    // Where the bat stands to shoot from spawn point s.
    Vector3 Spot(int s) const { return bat->PositionFor(s); }

    testing::TempPrefs prefs;
    platform::Scene scene;
    platform::AssetLoader loader{scene};
    platform::ScopedLogCapture log;
    TrainController* train = nullptr;
    EnemySpawner* spawner = nullptr;
    RangedFlyEnemy* bat = nullptr;
    std::vector<double> shots;
};

// Point 5 is not in the list, and looking it up directly would send the bat to 0. The bat still
// shoots from 5 itself; only the lookup of the next stop uses 4.
TEST_F(RangedFlyEnemyTest, OddSpawnPointJoinsTheTourAtThePointBefore) {
    bat->hourPosLoop = {0, 2, 4, 6};
    bat->attackDurrationTime = 1;
    bat->moveDurrationTime = 0.5f;
    bat->StartMove(5, 1, 1);
    StepSeconds(scene, 0.3);
    ExpectNear(bat->transform().Position(), Spot(5));
    // From 5 (lowered to 4) the next stop is 6, not the list's start.
    EXPECT_TRUE(bat->isAttacking);
    // The index moves on as soon as the bat starts attacking, so during the attack it already
    // names the next stop and not the place where the bat hovers.
    EXPECT_EQ(bat->spawnIndex, 6);

    // One attack window of 1 s plus one flight of 0.5 s, which puts every later check 0.3 s into a
    // window like the first.
    StepSeconds(scene, 1.0 + 0.5);
    ExpectNear(bat->transform().Position(), Spot(6));
    EXPECT_EQ(bat->spawnIndex, 0);

    StepSeconds(scene, 1.5);
    ExpectNear(bat->transform().Position(), Spot(0));
    EXPECT_EQ(bat->spawnIndex, 2);
}

TEST_F(RangedFlyEnemyTest, ABatOverTheTrainIsDrawnAboveItsBodyBarAndNumber) {
    // Starts at the lowest int so that the first part replaces it, even one with a negative order.
    int trainTop = std::numeric_limits<int>::min();
    for (const platform::Renderer2D* part : train->gameObject().GetComponentsInChildren<platform::Renderer2D>(true)) {
        trainTop = std::max(trainTop, part->sortingOrder);
    }
    const auto batParts = bat->gameObject().GetComponentsInChildren<platform::Renderer2D>(true);
    // Without this check, a bat with no drawn parts would pass the loop below untested.
    ASSERT_FALSE(batParts.empty());
    for (const platform::Renderer2D* part : batParts) {
        // Every bat part is held against the highest train part, so the two can never interleave.
        EXPECT_GT(part->sortingOrder, trainTop) << part->gameObject().Name();
    }
}

// The gap of 1.033 s is the delay of 0.5 s plus a fixed 0.533 s. A third shot would come about
// 2.07 s after the first and so fall outside the 2 s window.
TEST_F(RangedFlyEnemyTest, WindowOfTwoSecondsWithAGapOf1033ShootsTwice) {
    // Placed at its spot beforehand, so there is no distance to cover before the window opens.
    bat->transform().SetPosition(Spot(2));
    bat->attackDurrationTime = 2;
    bat->delayAttackTime = 0.5f;
    bat->moveDurrationTime = 30;  // the next window is far away
    bat->StartMove(2, 1, 1);
    const double start = scene.time().GameTime();
    StepSeconds(scene, 3);
    ASSERT_EQ(shots.size(), 2u);
    const double gap = shots[1] - shots[0];
    EXPECT_NEAR(gap, 1.033, 0.02);
    EXPECT_LT(shots[1] - start, 2.0);
    // After 3 s the window has been closed for a while: the bat is back on its move animation and
    // the attack tween is gone, so no late shot can follow.
    EXPECT_FALSE(bat->isAttacking);
    EXPECT_EQ(bat->skeleton->AnimationName(), bat->moveAnim);
    EXPECT_FALSE(scene.tweens().IsTweening(bat->AttackLoopId()));
}

TEST_F(RangedFlyEnemyTest, ShotLeavesTheMuzzleTowardTheTrainWithTheLevelsDamage) {
    EnemyBulletActivePooling* bullets = nullptr;
    {
        platform::Scene::Assembly assembly(scene);
        ObjectPooling& pools = ObjectPooling::Instance();
        bullets = &scene.CreateObject("EnemyBullets").AddComponent<EnemyBulletActivePooling>();
        // The pool needs a template to spawn from; with an empty list no bullet appears, as the
        // next test shows.
        bullets->miniTemplates.push_back(BulletPrefabs::BatBullet());
        pools.enemyBulletFxPooling = bullets;
    }
    bat->BaseDamage = 4;
    bat->transform().SetPosition(Spot(2));
    // Shorter than the gap between two shots, so the window holds just one and a single bullet can
    // be expected below.
    bat->attackDurrationTime = 0.45f;  // one shot
    bat->moveDurrationTime = 30;
    bat->StartMove(2, 1.5f, 1);
    StepSeconds(scene, 0.4);
    ASSERT_EQ(shots.size(), 1u);
    const auto fired = scene.FindObjectsOfType<EnemyBullet>();
    ASSERT_EQ(fired.size(), 1u);
    // The base damage of 4 times the level's multiplier of 1.5.
    EXPECT_EQ(fired[0]->damage, 6);
    // Fired from the muzzle, pointing at the train.
    const Vector3 from = bat->transform().Position();
    const Vector3 to = train->transform().Position();
    // The factor turns radians into degrees, the unit of the Euler angles it is compared with.
    const float angle = std::atan2(to.y - from.y, to.x - from.x) * 57.29578f;
    const float turned = fired[0]->transform().LocalEulerAngles().z;
    // The same direction can be written as -90 or 270 degrees; remainder folds the difference into
    // -180 to 180, so a full turn counts as 0.
    EXPECT_NEAR(std::remainder(turned - angle, 360.0f), 0, 0.5f);
}

// The pool exists but has no template. The attack animation still runs and raises its event, so
// one shot is recorded while the scene holds no bullet.
TEST_F(RangedFlyEnemyTest, EmptyBulletSlotShootsNothing) {
    {
        platform::Scene::Assembly assembly(scene);
        ObjectPooling& pools = ObjectPooling::Instance();
        pools.enemyBulletFxPooling = &scene.CreateObject("EnemyBullets").AddComponent<EnemyBulletActivePooling>();
    }
    bat->transform().SetPosition(Spot(2));
    bat->StartMove(2, 1, 1);
    StepSeconds(scene, 0.4);
    EXPECT_EQ(shots.size(), 1u);
    EXPECT_TRUE(scene.FindObjectsOfType<EnemyBullet>().empty());
}

// Disabling has to end both the flight and the attack loop, since a tween left running would go on
// moving a hidden bat.
TEST_F(RangedFlyEnemyTest, DisablingStopsTheTourAndTheShots) {
    bat->StartMove(2, 1, 1);
    StepSeconds(scene, 0.5);
    bat->gameObject().SetActive(false);
    EXPECT_FALSE(scene.tweens().IsTweening(bat->MoveId()));
    EXPECT_FALSE(scene.tweens().IsTweening(bat->AttackLoopId()));
    // Taken after the bat is disabled, so the check covers only movement from then on.
    const Vector3 at = bat->transform().Position();
    StepSeconds(scene, 3);
    ExpectNear(bat->transform().Position(), at);
}

TEST(RangedFlyEnemyDataTest, ShippedDataReadsCleanly) {
    platform::DataErrors errors;
    const RangedFlyEnemyData data = RangedFlyEnemyData::Load(errors);
    EXPECT_TRUE(errors.empty()) << errors.front();
    EXPECT_FALSE(data.hourPosLoop.empty());
    auto skeleton = LoadBatSkeleton(errors);
    ASSERT_TRUE(skeleton) << errors.front();
    const auto* attack = skeleton->FindAnimation("attack");
    ASSERT_TRUE(attack);
    // One event per animation means one shot per play; a second event in the data would double the
    // shots.
    ASSERT_EQ(attack->events.size(), 1u);
    EXPECT_EQ(attack->events[0].name, "Attack");
    // The attack animation has to fit into the fixed part of the gap, or the next shot would cut
    // it off when the delay is 0. The small margin absorbs float rounding.
    EXPECT_LE(attack->length, RangedFlyEnemy::kShotGapBase + 1e-4f);
}

// Three kinds of mistake at once: a fraction where a whole number belongs, a list with one wrong
// element and an unknown key. The list is rejected as a whole, so the default stays and the valid
// 0 is not kept on its own.
TEST(RangedFlyEnemyDataTest, BadFieldsAreNamedAndKeepTheDefaults) {
    platform::DataErrors errors;
    const auto json = nlohmann::json::parse(R"({"baseHp": 2.5, "hourPosLoop": [0, "two"], "speed": 3})");
    const RangedFlyEnemyData data = RangedFlyEnemyData::FromJson(json, "bat.json", errors);
    EXPECT_EQ(data.baseHp, RangedFlyEnemyData{}.baseHp);
    EXPECT_EQ(data.hourPosLoop, RangedFlyEnemyData{}.hourPosLoop);
    ASSERT_EQ(errors.size(), 3u);
    // The errors come in a fixed order, and the first is also checked for the file name, so a
    // designer can tell both the file and the field.
    EXPECT_NE(errors[0].find("bat.json"), std::string::npos);
    EXPECT_NE(errors[0].find("baseHp"), std::string::npos);
    EXPECT_NE(errors[1].find("hourPosLoop"), std::string::npos);
    EXPECT_NE(errors[2].find("speed"), std::string::npos);
}

}  // namespace
}  // namespace rg
