/*
 * Builds the bullet and effect templates as prefabs: each method returns a name and a lambda that
 * makes one object with its components in the given scene, under the given parent, when run. Both
 * bullets start from MakeBullet, which sets up body, trigger circle and stats, and then add their
 * own renderer and, for the gun's bullet, a tag and a trail. The three impact and flash effects
 * start from Burst and set only their own timing, size, colours and spread. The look is captured
 * by value, because the lambda outlives the call that received it.
 */
#include "combat/BulletPrefabs.h"

#include "combat/Bullet.h"
#include "combat/BulletLayers.h"
#include "combat/BulletRenderer.h"
#include "combat/EnemyBullet.h"
#include "core/Tag.h"

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/Transform.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"

#include <string>

namespace rg {

using platform::Color;
using platform::GameObject;
using platform::ParticleEffect;
using platform::Prefab;
using platform::Scene;
using platform::Transform;

namespace {

// Higher orders draw on top: the trail at 39 lies under its bullet at 40, and bursts at 45 cover
// both.
constexpr int kBulletSorting = 40;
constexpr int kEffectSorting = 45;

const Color kGold = Color::Hex(0xF2B134);
const Color kCream = Color::Hex(0xFDF6E3);
const Color kCoral = Color::Hex(0xE76F51);
const Color kViolet = Color::Hex(0x9B5DE5);
const Color kLilac = Color::Hex(0xE0C3FC);

// Needs a B with BaseBullet's fields. The body is added before the bullet, since `rb` must point
// at it; the caller still has to set tag, art and effect.
template <typename B>
B& MakeBullet(Scene& scene, Transform* parent, const std::string& name, const BulletLook& look,
              platform::PhysicsLayer layer) {
    GameObject& go = scene.CreateObject(name, parent);
    auto& body = go.AddComponent<platform::Rigidbody2D>();
    // Without this gravity would bend the flight, which is meant to be straight.
    body.SetGravityScale(0);
    auto& shape = go.AddComponent<platform::CircleCollider2D>();
    // Hits arrive through OnTriggerEnter2D, so the circle must be a trigger and not a solid
    // collider.
    shape.SetIsTrigger(true);
    shape.SetRadius(look.radius);
    shape.SetLayer(layer);
    B& bullet = go.AddComponent<B>();
    bullet.rb = &body;
    bullet.speedMove = look.speedMove;
    bullet.critPercent = look.critPercent;
    bullet.damageCritPercent = look.damageCritPercent;
    return bullet;
}

// Common base of the one-shot effects. Callers must set a burst count, because the rate over time
// is zero here and nothing else would emit particles.
ParticleEffect& Burst(Scene& scene, Transform* parent, const std::string& name) {
    GameObject& go = scene.CreateObject(name, parent);
    auto& fx = go.AddComponent<ParticleEffect>();
    fx.sortingOrder = kEffectSorting;
    fx.main.loop = false;
    // The pool plays it once placed; playing on enable would burst where the copy last was.
    fx.main.playOnAwake = false;
    fx.main.stopAction = platform::ParticleStopAction::Disable;
    fx.emission.rateOverTime = 0;
    return fx;
}

}  // namespace

Prefab<BaseBullet> BulletPrefabs::GunBullet(BulletLook look) {
    return Prefab<BaseBullet>("Bullet", [look](Scene& scene, Transform* parent) -> BaseBullet& {
        Bullet& bullet = MakeBullet<Bullet>(scene, parent, "Bullet", look, BulletLayers::kGunBullets);
        bullet.gameObject().SetTag(Tag::CharacterBullet);
        auto& art = bullet.gameObject().AddComponent<BulletRenderer>();
        art.sortingOrder = kBulletSorting;
        // With the default radius 0.15 the slug is 0.51 long and 0.195 wide. Length must stay
        // above width, or BulletRenderer draws an orb.
        art.length = look.radius * 3.4f;
        art.width = look.radius * 1.3f;
        art.core = kCream;
        art.glow = kGold;

        // The trail: sparks left behind in the world while it flies.
        GameObject& trailObject = scene.CreateObject("Trail", &bullet.transform());
        auto& trail = trailObject.AddComponent<ParticleEffect>();
        trail.sortingOrder = kBulletSorting - 1;
        trail.main.loop = true;
        trail.main.playOnAwake = false;  // the pool plays it when it shows the bullet
        // At 50 sparks a second and 0.15 s of life, 7 or 8 are alive at once; at the default speed
        // of 20 they stretch about 3 units behind the bullet.
        trail.main.startLifetime = 0.15f;
        trail.main.startSpeed = 0;
        trail.main.startSize = look.radius * 1.1f;
        trail.main.startColor = kGold;
        // In local space the sparks would travel along with the bullet and leave no trail.
        trail.main.simulationSpace = platform::ParticleSimulationSpace::World;
        trail.emission.rateOverTime = 50;
        // Same coral with alpha 0, so the sparks fade out while they turn from gold to coral.
        trail.overLifetime.endColor = Color{kCoral.r, kCoral.g, kCoral.b, 0};
        trail.overLifetime.endSizeMultiplier = 0.2f;
        bullet.fx = &trail;
        return bullet;
    });
}

Prefab<BaseBullet> BulletPrefabs::BatBullet(BulletLook look) {
    return Prefab<BaseBullet>("EnemyBullet", [look](Scene& scene, Transform* parent) -> BaseBullet& {
        EnemyBullet& bullet = MakeBullet<EnemyBullet>(scene, parent, "EnemyBullet", look, BulletLayers::kEnemyBullets);
        // Picks the slot that EnemyBullet passes to the enemy impact pool when it hits.
        bullet.enemyImpactFx = EnemyBulletFx::BatCreep;
        auto& art = bullet.gameObject().AddComponent<BulletRenderer>();
        art.sortingOrder = kBulletSorting;
        // Equal length and width select the renderer's orb. The default radius 0.2 gives 0.4 for
        // both, so the glow disc matches the trigger circle.
        art.length = look.radius * 2;
        art.width = look.radius * 2;
        art.core = kLilac;
        art.glow = kViolet;
        return bullet;
    });
}

Prefab<ParticleEffect> BulletPrefabs::GunImpact() {
    return Prefab<ParticleEffect>("GunImpact", [](Scene& scene, Transform* parent) -> ParticleEffect& {
        ParticleEffect& fx = Burst(scene, parent, "GunImpact");
        // Longer than a spark's 0.25 s life, so sparks from the start of the burst are gone before
        // the effect runs out.
        fx.main.duration = 0.3f;
        fx.main.startLifetime = 0.25f;
        fx.main.startSpeed = 4;
        fx.main.startSize = 0.18f;
        fx.main.startColor = kGold;
        fx.emission.burstCount = 10;
        fx.shape.spread = 180;
        fx.overLifetime.endColor = Color{kCoral.r, kCoral.g, kCoral.b, 0};
        fx.overLifetime.endSizeMultiplier = 0.3f;
        return fx;
    });
}

Prefab<ParticleEffect> BulletPrefabs::MuzzleFlash() {
    return Prefab<ParticleEffect>("MuzzleFlash", [](Scene& scene, Transform* parent) -> ParticleEffect& {
        ParticleEffect& fx = Burst(scene, parent, "MuzzleFlash");
        fx.main.duration = 0.12f;
        fx.main.startLifetime = 0.1f;
        fx.main.startSpeed = 3;
        fx.main.startSize = 0.35f;
        fx.main.startColor = kCream;
        fx.emission.burstCount = 6;
        fx.shape.direction = 0;  // along the gun's x axis
        fx.shape.spread = 20;
        fx.overLifetime.endColor = Color{kGold.r, kGold.g, kGold.b, 0};
        // Above 1, so the flash swells while it fades, from 0.35 to 0.56.
        fx.overLifetime.endSizeMultiplier = 1.6f;
        return fx;
    });
}

Prefab<ParticleEffect> BulletPrefabs::BatBulletImpact() {
    return Prefab<ParticleEffect>("BatBulletImpact", [](Scene& scene, Transform* parent) -> ParticleEffect& {
        ParticleEffect& fx = Burst(scene, parent, "BatBulletImpact");
        fx.main.duration = 0.35f;
        fx.main.startLifetime = 0.3f;
        fx.main.startSpeed = 3;
        fx.main.startSize = 0.22f;
        fx.main.startColor = kViolet;
        fx.emission.burstCount = 9;
        fx.shape.spread = 180;
        fx.overLifetime.endColor = Color{kLilac.r, kLilac.g, kLilac.b, 0};
        fx.overLifetime.endSizeMultiplier = 0.3f;
        return fx;
    });
}

}  // namespace rg
