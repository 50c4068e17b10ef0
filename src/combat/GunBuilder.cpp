/*
 * Assembles the gun and the gunner as object trees and wires their references by hand. Each
 * builder adds the skeleton component first, since the renderer and the behaviour component both
 * point to it. A missing skeleton is logged and the object is still built, so callers get a valid
 * reference either way. The gun's hand poses and the gunner's hands are made in matching order but
 * are joined only later, through SetHandPos.
 */
#include "combat/GunBuilder.h"

#include "combat/BulletLayers.h"
#include "combat/GunRenderer.h"
#include "combat/GunnerRenderer.h"
#include "combat/RangeCircle.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Paths.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"

#include <string>

namespace rg {

using platform::GameObject;
using platform::Scene;
using platform::Transform;
using platform::Vector3;

namespace {

// Above the train (10), below the effects.
constexpr int kGunOrder = 12;
constexpr int kGunnerOrder = 11;
// One above the gun, so the hands cover it while the gunner's body, at 11, stays behind it.
constexpr int kHandOrder = 13;

GameObject& Child(Scene& scene, Transform& parent, const char* name, Vector3 local) {
    GameObject& go = scene.CreateObject(name, &parent);
    go.transform().SetLocalPosition(local);
    return go;
}

}  // namespace

platform::SkeletonLibrary LoadGunSkeletons(platform::DataErrors& errors) {
    auto library = platform::SkeletonLibrary::Load(platform::DataFile(kGunSkeletonFileName), kGunSkeletonFileName, errors);
    // Both names are checked and each missing one adds its own error; the library is returned even
    // then, so callers must look at the errors.
    for (const char* name : {"gun", "gunner"}) {
        if (!library.Contains(name)) errors.push_back(std::string(kGunSkeletonFileName) + ": no skeleton named \"" + name + "\"");
    }
    return library;
}

Gun& BuildGun(Scene& scene, Transform* mount, std::shared_ptr<const platform::SkeletonData> skeleton, float rangeRadius) {
    Scene::Assembly assembly(scene);
    GameObject& go = scene.CreateObject("Gun", mount);
    auto& body = go.AddComponent<platform::SkeletonAnimation>();
    if (skeleton) {
        body.SetSkeletonData(std::move(skeleton));
        body.state().SetAnimation(0, "idle", true);
    } else {
        platform::Log::Error("Gun: built without its skeleton; it will not fire");
    }
    auto& renderer = go.AddComponent<GunRenderer>();
    renderer.skeleton = &body;
    renderer.barrelLength = kGunBarrelLength;
    renderer.sortingOrder = kGunOrder;

    auto& gun = go.AddComponent<Gun>();
    gun.skeleton = &body;
    Transform& self = go.transform();
    gun.spawnBulletTran = &Child(scene, self, "SpawnBullet", {kGunBarrelLength, 0, 0}).transform();
    // The flash starts slightly ahead of the bullet: 0.75 + 0.05 puts it at x = 0.8.
    gun.spawnMuzzle = &Child(scene, self, "SpawnMuzzle", {kGunBarrelLength + 0.05f, 0, 0}).transform();
    gun.dirPos = &self;
    // Children of the gun, so the grips turn with it. Their order matters, because pose i takes
    // hand i.
    gun.handPoses.push_back(&Child(scene, self, "HandPose0", {0.12f, -0.2f, 0}).transform());
    gun.handPoses.push_back(&Child(scene, self, "HandPose1", {0.42f, -0.12f, 0}).transform());

    // A radius of zero or less builds a gun with no range circle at all.
    if (rangeRadius > 0) {
        GameObject& range = Child(scene, self, "RangeCircle", {});
        // Enemies are kinematic: only a dynamic body gets contacts with them.
        range.AddComponent<platform::Rigidbody2D>().SetGravityScale(0);
        auto& circle = range.AddComponent<platform::CircleCollider2D>();
        circle.SetRadius(rangeRadius);
        circle.SetIsTrigger(true);
        // Bullets pass through the circle only once BulletLayers::Configure has set this layer's
        // row.
        circle.SetLayer(BulletLayers::kRangeCircle);
        range.AddComponent<RangeCircle>().baseGun = &gun;
    }
    return gun;
}

CharacterController& BuildGunner(Scene& scene, Transform* parent, std::shared_ptr<const platform::SkeletonData> skeleton,
                                 Vector3 localPosition) {
    Scene::Assembly assembly(scene);
    GameObject& go = scene.CreateObject("CharacterController", parent);
    go.transform().SetLocalPosition(localPosition);
    auto& body = go.AddComponent<platform::SkeletonAnimation>();
    if (skeleton) {
        body.SetSkeletonData(std::move(skeleton));
    } else {
        platform::Log::Error("Gunner: built without its skeleton; it will stand still");
    }
    auto& renderer = go.AddComponent<GunnerRenderer>();
    renderer.skeleton = &body;
    renderer.sortingOrder = kGunnerOrder;

    auto& gunner = go.AddComponent<CharacterController>();
    gunner.skeletonAnimation = &body;
    // The left hand becomes hand 0 and the right one hand 1, which pairs them with HandPose0 and
    // HandPose1 when the gun's poses are handed over.
    for (const char* name : {"HandLeft", "HandRight"}) {
        GameObject& hand = Child(scene, go.transform(), name, {});
        hand.AddComponent<GunnerHandRenderer>().sortingOrder = kHandOrder;
        hand.SetActive(false);
        gunner.hands.push_back(&hand);
    }
    // The parameter is empty by now, either moved from or null to begin with, so the body is asked
    // whether it has data.
    if (body.skeletonData()) gunner.SetAnimIdle();
    return gunner;
}

}  // namespace rg
