/*
 * Builds the scene that the gun tests share and puts recorders where the gun hands over its
 * bullets and muzzle effects. SetUp only assembles the objects; the first frame runs when a test
 * calls Start, which leaves room to change the gun before that. From then on a test posts events
 * and steps time, and each bullet ends up as a BulletShot with its point, rotation, damage and
 * game time. The raw pointers in the fixture refer to objects in its scene and are valid only as
 * long as the scene is.
 */
#pragma once
// A started scene with the event bus, a gun with its real skeleton data, a gunner, a joystick
// whose input the test sets, and pools that record what the gun shows instead of spawning.

#include "combat/BaseGun.h"
#include "combat/CharacterController.h"
#include "combat/GunBuilder.h"
#include "core/EventDispatcher.h"
#include "core/EventDispatcherExtension.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Scene.h"

#include "platform/SceneTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace rg::testing {

// Used by both recorders; for muzzle effects the damage and the time stay 0 and mean nothing.
struct BulletShot {
    platform::Vector3 point, rot;
    int damage = 0;
    double at = 0;
};

class RecordingBulletPool : public BulletActivePooling {
public:
    void ShowBullet(platform::Vector3 point, platform::Vector3 rot, int damage) override {
        // The time stamp is game time, which lets a test measure the gap between two volleys.
        shots.push_back({point, rot, damage, time().GameTime()});
    }
    std::vector<BulletShot> shots;
};

class RecordingEffectPool : public EffectActivePooling {
public:
    void Show(platform::Vector3 point, platform::Vector3 rot) override { shows.push_back({point, rot, 0, 0}); }
    std::vector<BulletShot> shows;
};

// The ability counts are the test's, unless it asks for the ability system's.
class TestGun : public BaseGun {
public:
    int volleys = 1;
    int perVolley = 1;
    bool countsFromAbilities = false;

protected:
    // Every type other than MultiShoot gets perVolley, so the gun's request for bullets side by
    // side is answered without an ability system in the scene.
    int ShootCount(AbilityType type) const override {
        if (countsFromAbilities) return BaseGun::ShootCount(type);
        return type == AbilityType::MultiShoot ? volleys : perVolley;
    }
};

class TestStick : public platform::FloatingJoystick {
public:
    // Writes the input directly, so no touch has to be simulated.
    void Set(platform::Vector2 v) { input_ = v; }
};

class GunTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::DataErrors errors;
        skeletons = LoadGunSkeletons(errors);
        // A load error ends SetUp here, and gtest then skips the test body, so nothing runs on
        // missing skeleton data.
        ASSERT_TRUE(errors.empty()) << errors.front();

        platform::Scene::Assembly assembly(scene);
        scene.CreateObject("EventDispatcher").AddComponent<EventDispatcher>();
        stick = &scene.CreateObject("Joystick").AddComponent<TestStick>();
        gunner = &BuildGunner(scene, nullptr, skeletons.Find("gunner"));

        platform::GameObject& go = scene.CreateObject("Gun");
        body = &go.AddComponent<platform::SkeletonAnimation>();
        body->SetSkeletonData(skeletons.Find("gun"));
        gun = &go.AddComponent<TestGun>();
        gun->skeleton = body;
        gun->joystick = stick;
        gun->spawnBulletTran = &scene.CreateObject("SpawnBullet", &go.transform()).transform();
        // Three quarters of a unit along the gun's local x: the expected bullet points in the
        // tests derive from this offset and the gun's turn.
        gun->spawnBulletTran->SetLocalPosition({0.75f, 0, 0});
        // Muzzle effects and bullets share one transform and so appear at the same place.
        gun->spawnMuzzle = gun->spawnBulletTran;
        bullets = &scene.CreateObject("Bullets").AddComponent<RecordingBulletPool>();
        muzzle = &scene.CreateObject("Muzzle").AddComponent<RecordingEffectPool>();
        gun->bulletPooling = bullets;
        gun->muzzlePooling = muzzle;
        // Damage 10 and one shot per second are the figures that the tests' expected damages and
        // step lengths rest on.
        gun->InitInfo(GunInfo{GunName::AF1, 10, 1.0f, 0, 0});
    }

    void Start() { platform::testing::StepFrames(scene, 1); }
    void Post(EventID id) { EventDispatcherExtension::PostEvent(id); }
    // A test that measures short gaps passes a smaller dt than the default frame.
    void Step(double seconds, double dt = platform::testing::kFrame) {
        platform::testing::StepSeconds(scene, seconds, dt);
    }

    platform::ScopedLogCapture log;
    platform::Scene scene;
    platform::SkeletonLibrary skeletons;
    TestStick* stick = nullptr;
    CharacterController* gunner = nullptr;
    platform::SkeletonAnimation* body = nullptr;
    TestGun* gun = nullptr;
    RecordingBulletPool* bullets = nullptr;
    RecordingEffectPool* muzzle = nullptr;
};

}  // namespace rg::testing
