/*
 * Assembles the bat's object tree and wraps it in a prefab, with a second prefab for the death
 * puff. `RangedFlyEnemyTemplate` loads the skeleton and the numbers, logs the problems and keeps
 * both in the prefab's function, which calls `BuildRangedFlyEnemy` for each bat. That function
 * makes the parts first and then links them to the enemy component on the root. Loading problems
 * never stop the build, as a null skeleton and default numbers are accepted.
 */
#include "combat/RangedFlyEnemyBuilder.h"

#include "combat/BuilderParts.h"
#include "combat/ChildEnemy.h"
#include "combat/RangedFlyEnemyRenderer.h"
#include "core/Tag.h"
#include "pools/WorldText.h"
#include "train/HealBar.h"
#include "train/WorldFillImage.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Paths.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/anim/SkeletonLibrary.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace rg {

using platform::Color;
using platform::GameObject;
using platform::Scene;
using platform::Transform;
using platform::Vector2;

namespace {

constexpr const char* kSkeletonFile = "skeletons/bat.json";
// A bat flies over the train: above its body, its health bar and its number (10 to 33), so
// neither hides it.
constexpr int kBodyOrder = 50;
// The bar uses 52 to 54, which leaves 51 for the death puff between body and bar.
constexpr int kBarOrder = 52;

using builder_parts::Bar;
using builder_parts::Child;

// Builds the bar as a child of the bat, so it moves along with it, and returns the component for
// the caller to link.
HealBar& BuildHealBar(Scene& scene, Transform& bat) {
    GameObject& go = Child(scene, bat, "HealBar", {0, 0.72f});
    Transform& bar = go.transform();
    Bar(scene, bar, "Back", {1.0f, 0.16f}, Color::Hex(0x2E3A59, 0.8f), kBarOrder);
    HealBar& healBar = go.AddComponent<HealBar>();
    // "Follow" draws under "Immediate" and is seen only where it reaches further. Both are 0.92
    // wide on a back of 1.0, which leaves a rim of 0.04 at each end.
    healBar.hpFillImg = &Bar(scene, bar, "Follow", {0.92f, 0.09f}, Color::Hex(0xFFE38A), kBarOrder + 1);
    healBar.hpImmediateImg = &Bar(scene, bar, "Immediate", {0.92f, 0.09f}, Color::Hex(0xE76F51), kBarOrder + 2);
    // The bar shows only while the bat is being hit.
    healBar.isAutoDeactive = true;
    return healBar;
}

}  // namespace

std::shared_ptr<const platform::SkeletonData> LoadBatSkeleton(platform::DataErrors& errors) {
    const auto library = platform::SkeletonLibrary::Load(platform::DataFile(kSkeletonFile), kSkeletonFile, errors);
    // A file that loads but lacks the entry gets its own message here; the null result is then
    // handled by `BuildRangedFlyEnemy`.
    if (!library.Contains("bat")) {
        errors.push_back(std::string(kSkeletonFile) + ": no skeleton named \"bat\"");
        return nullptr;
    }
    return library.Find("bat");
}

RangedFlyEnemy& BuildRangedFlyEnemy(Scene& scene, Transform* parent,
                                    std::shared_ptr<const platform::SkeletonData> skeleton,
                                    const RangedFlyEnemyData& data) {
    // This object lives until the function returns, so it spans the whole assembly, including the
    // fields and links set after each component is added.
    Scene::Assembly assembly(scene);

    GameObject& go = scene.CreateObject("BatCreep", parent);
    Transform& root = go.transform();
    auto& body = go.AddComponent<platform::Rigidbody2D>();
    // The flight tweens set the position directly; a kinematic body leaves it to them, with no
    // pull from gravity.
    body.SetBodyType(platform::RigidbodyType2D::Kinematic);

    GameObject& art = Child(scene, root, "Skeleton", {0, 0});
    auto& skeletonAnimation = art.AddComponent<platform::SkeletonAnimation>();
    // With a null skeleton the component stays without data, and the rest of the bat is built as
    // usual.
    if (skeleton) skeletonAnimation.SetSkeletonData(std::move(skeleton));
    auto& renderer = art.AddComponent<RangedFlyEnemyRenderer>();
    renderer.skeleton = &skeletonAnimation;
    renderer.sortingOrder = kBodyOrder;

    RangedFlyEnemy& bat = go.AddComponent<RangedFlyEnemy>();
    bat.enemyName = EnemyName::BatCreep;
    bat.enemyBulletFx = EnemyBulletFx::BatCreep;
    bat.idleAnim = "idle";
    bat.moveAnim = "fly";
    bat.attackAnim = "attack";
    bat.skeleton = &skeletonAnimation;
    bat.healBar = &BuildHealBar(scene, root);
    bat.spawnBulletPos = &Child(scene, root, "SpawnBulletPos", {0, -0.05f}).transform();
    // Copies the designer numbers over the component's defaults. The name, the bullet kind and the
    // animation names are not part of the data, so they are set above.
    data.ApplyTo(bat);

    // The tag and the trigger circle sit on this child, and `ChildEnemy` links back to the bat on
    // the root. The circle is 0.9 across and, unlike the spider's, has one fixed size.
    GameObject& hit = Child(scene, root, "Hitbox", {0, 0});
    hit.SetTag(Tag::Enemy);
    auto& collider = hit.AddComponent<platform::CircleCollider2D>();
    collider.SetRadius(0.45f);
    collider.SetIsTrigger(true);
    hit.AddComponent<ChildEnemy>().baseEnemy = &bat;
    return bat;
}

// Problems are logged here, when the template is made, and not again for each bat built from it.
platform::Prefab<BaseEnemy> RangedFlyEnemyTemplate() {
    platform::DataErrors errors;
    auto skeleton = LoadBatSkeleton(errors);
    const RangedFlyEnemyData data = RangedFlyEnemyData::Load(errors);
    for (const auto& problem : errors) platform::Log::Error("Bat: " + problem);
    return platform::Prefab<BaseEnemy>(
        "BatCreep", [skeleton = std::move(skeleton), data](Scene& scene, Transform* parent) -> BaseEnemy& {
            // The pointer is copied on each call, so the bats share one skeleton, while the
            // numbers are applied to each bat separately.
            return BuildRangedFlyEnemy(scene, parent, skeleton, data);
        });
}

platform::Prefab<platform::ParticleEffect> RangedFlyEnemyDeathFxTemplate() {
    return platform::Prefab<platform::ParticleEffect>(
        "BatCreepDeathFx", [](Scene& scene, Transform* parent) -> platform::ParticleEffect& {
            GameObject& go = scene.CreateObject("BatCreepDeathFx", parent);
            auto& fx = go.AddComponent<platform::ParticleEffect>();
            fx.sortingOrder = kBodyOrder + 1;
            fx.main.duration = 0.5f;
            fx.main.startLifetime = 0.8f;
            fx.main.startSpeed = 2.2f;
            fx.main.startSize = 0.26f;
            fx.main.gravityModifier = 0.35f;
            fx.main.startColor = Color::Hex(0x6D597A);
            // The object is disabled rather than destroyed, so it can be shown again.
            fx.main.stopAction = platform::ParticleStopAction::Disable;
            fx.emission.rateOverTime = 0;
            fx.emission.burstCount = 14;
            fx.shape.radius = 0.3f;
            fx.shape.spread = 180;
            fx.overLifetime.endColor = Color::Hex(0x4A4E69, 0);
            fx.overLifetime.endSizeMultiplier = 0.4f;
            return fx;
        });
}

}  // namespace rg
