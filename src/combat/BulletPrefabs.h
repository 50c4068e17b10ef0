#pragma once
// The templates of the bullets and their effects, for the scene's pools: the gun's bullet, the
// bat's bullet, the gun's impact and muzzle flash, and the bat bullet's impact. Effects switch
// themselves off when they end, so they also suit ShowAndReturn.
//
//   gun.bulletPooling->templateObj = BulletPrefabs::GunBullet();
//   gun.impactPooling->templateObj = BulletPrefabs::GunImpact();
//   BulletLayers::Configure(physics);   // the layers these bullets sit on

#include "combat/BaseBullet.h"

#include "platform/Prefab.h"
#include "platform/anim/ParticleEffect.h"

namespace rg {

// Designer values of one bullet template.
struct BulletLook {
    float speedMove = 20;   // world units per second
    float radius = 0.15f;   // the trigger circle
    float critPercent = 10;
    float damageCritPercent = 0.5f;
};

struct BulletPrefabs {
    // Tagged "CharacterBullet", on BulletLayers::kGunBullets; a gold slug with a short trail.
    static platform::Prefab<BaseBullet> GunBullet(BulletLook look = {});
    // Untagged, on BulletLayers::kEnemyBullets; a violet orb. Crits do not apply to it.
    static platform::Prefab<BaseBullet> BatBullet(BulletLook look = {8, 0.2f, 0, 0});

    // Gold sparks bursting where a gun bullet hit.
    static platform::Prefab<platform::ParticleEffect> GunImpact();
    // A short bright flash in front of the barrel, thrown along the gun's x axis.
    static platform::Prefab<platform::ParticleEffect> MuzzleFlash();
    // Violet sparks where a bat bullet hit the train or a gun bullet.
    static platform::Prefab<platform::ParticleEffect> BatBulletImpact();
};

}  // namespace rg
