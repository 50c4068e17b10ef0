#pragma once
// Builds the gun on its mount and the gunner beside it, with their skeletons from
// assets/data/skeletons/gun.json, the barrel's spawn points and the hand poses. The pools and
// the joystick are the scene's to hand over (gun.bulletPooling, gun.muzzlePooling, gun.joystick).
//
//   platform::DataErrors errors;
//   auto skeletons = LoadGunSkeletons(errors);
//   Gun& gun = BuildGun(scene, &mount, skeletons.Find("gun"));
//   BuildGunner(scene, &trainTransform, skeletons.Find("gunner"));

#include "combat/CharacterController.h"
#include "combat/Gun.h"

#include "platform/Scene.h"
#include "platform/Transform.h"
#include "platform/anim/SkeletonLibrary.h"

#include <memory>

namespace rg {

inline constexpr const char* kGunSkeletonFileName = "skeletons/gun.json";

// The barrel's length from the pivot, in world units.
inline constexpr float kGunBarrelLength = 0.75f;

// Reads assets/data/skeletons/gun.json; problems are appended to `errors`.
platform::SkeletonLibrary LoadGunSkeletons(platform::DataErrors& errors);

// The gun under `mount` (at its origin), its barrel along +x (offsetZ 0), with its skeleton,
// renderer, range circle, spawn points at the muzzle and two hand poses.
Gun& BuildGun(platform::Scene& scene, platform::Transform* mount, std::shared_ptr<const platform::SkeletonData> skeleton,
              float rangeRadius = 6);

// The gunner under `parent` at `localPosition`, with two hands (inactive until SetHandPos).
CharacterController& BuildGunner(platform::Scene& scene, platform::Transform* parent,
                                 std::shared_ptr<const platform::SkeletonData> skeleton,
                                 platform::Vector3 localPosition = {0, 0, 0});

}  // namespace rg
