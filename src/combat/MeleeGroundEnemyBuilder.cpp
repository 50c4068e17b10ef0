/*
 * Turns designer numbers and skeleton data into prefabs for the two spider sizes, their death
 * splat and the bite spark. The `SpiderTemplate` overload that takes only `errors` loads both
 * files and hands the results to the other overload, which stores them in the prefab's build
 * function. The files are therefore read when a template is made, not each time a spider is built.
 * A problem in a file never stops the build: missing numbers fall back to the `EnemyNumbers`
 * defaults and a missing skeleton stays null.
 */
#include "combat/MeleeGroundEnemyBuilder.h"

#include "combat/BuilderParts.h"
#include "combat/ChildEnemy.h"
#include "combat/MeleeGroundEnemyRenderer.h"
#include "core/Tag.h"
#include "train/HealBar.h"
#include "train/WorldFillImage.h"

#include "platform/GameObject.h"
#include "platform/Paths.h"
#include "platform/Scene.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/anim/SkeletonLibrary.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace rg {

using namespace rg::platform;

namespace {

// Higher orders draw on top. The spider draws at 20, its effects at 21 and its health bar parts at
// 40 to 42.
constexpr int kSpiderOrder = 20;
constexpr int kBarOrder = 40;

// The name serves as the object name and as the key in both data files, so it must match the
// sections there. A kind other than `SpiderCreep2` gets the small spider's name.
const char* KindName(EnemyName kind) { return kind == EnemyName::SpiderCreep2 ? "SpiderCreep2" : "SpiderCreep1"; }

using builder_parts::Bar;
using builder_parts::Child;

// The number is read as a float with the bounds 0 to 100000, and the cast then drops any fraction:
// 4.9 becomes 4. Whole numbers in that range fit a float exactly, so none is changed on the way.
int WholeNumber(JsonReader& reader, const char* key, int fallback) {
    return static_cast<int>(reader.Number(key, static_cast<float>(fallback), 0.0f, 100000.0f));
}

}  // namespace

EnemyNumbers MeleeGroundEnemyBuilder::ReadNumbers(const nlohmann::json& file, const std::string& name,
                                                  const std::string& label, DataErrors& errors) {
    EnemyNumbers numbers;
    auto it = file.find(name);
    // `find` on a json value that is not an object returns `end()`, so it can run before the type
    // check. A file of the wrong shape and a file without the section both end up reported as
    // missing.
    if (!file.is_object() || it == file.end()) {
        errors.push_back(label + ": " + name + ": missing");
        return numbers;
    }
    JsonReader reader(*it, label + ": " + name, errors);
    // Here the section exists but is not an object; there are no fields to read, so the defaults
    // go back as they are.
    if (!reader.IsObject()) return numbers;
    numbers.baseHp = WholeNumber(reader, "baseHp", numbers.baseHp);
    numbers.baseDamage = WholeNumber(reader, "baseDamage", numbers.baseDamage);
    numbers.coinReward = WholeNumber(reader, "coinReward", numbers.coinReward);
    numbers.expSeedType = WholeNumber(reader, "expSeedType", numbers.expSeedType);
    numbers.expSeedCount = WholeNumber(reader, "expSeedCount", numbers.expSeedCount);
    // The lower bound is 0.01 rather than 0, which puts a speed of zero outside the accepted
    // range.
    numbers.speedMove = reader.Number("speedMove", numbers.speedMove, 0.01f, 100.0f);
    // The reader is given no list of valid names and can only know them from the reads above, so a
    // new field has to be read before this call.
    reader.RejectUnknownFields();
    return numbers;
}

EnemyNumbers MeleeGroundEnemyBuilder::LoadNumbers(const std::string& name, DataErrors& errors) {
    const auto json = ReadJsonFile(DataFile(kNumbersFile), kNumbersFile, errors);
    // The defaults stand in for an unreadable file, so the caller must look at `errors` to tell
    // them from real data.
    if (!json) return EnemyNumbers{};
    return ReadNumbers(*json, name, kNumbersFile, errors);
}

std::shared_ptr<const SkeletonData> MeleeGroundEnemyBuilder::LoadSkeleton(const std::string& name, DataErrors& errors) {
    const auto library = SkeletonLibrary::Load(DataFile(kSkeletonFile), kSkeletonFile, errors);
    // The library is local to this call; the shared pointer keeps the found skeleton alive after
    // the library is gone.
    auto data = library.Find(name);
    if (!data) errors.push_back(std::string(kSkeletonFile) + ": " + name + ": missing");
    return data;
}

namespace {

// Sets up what the death splat and the bite spark have in common and returns the effect, so that
// callers can override single fields afterwards. With a rate of 0, all the particles come from the
// one burst.
ParticleEffect& OneShot(GameObject& go, Color start, Color end, int count, float speed, float size) {
    ParticleEffect& fx = go.AddComponent<ParticleEffect>();
    fx.sortingOrder = kSpiderOrder + 1;
    fx.main.duration = 0.5f;
    fx.main.startLifetime = 0.6f;
    fx.main.startSpeed = speed;
    fx.main.startSize = size;
    fx.main.startColor = start;
    fx.main.stopAction = ParticleStopAction::Disable;
    fx.emission.rateOverTime = 0;
    fx.emission.burstCount = count;
    fx.shape.radius = 0.2f;
    fx.shape.spread = 180;
    fx.overLifetime.endColor = end;
    fx.overLifetime.endSizeMultiplier = 0.4f;
    return fx;
}

}  // namespace

// The big spider's splat scales count, speed and particle size by 1.45: 14 * 1.45 = 20.3, cut to
// 20 particles, with speed 3.19 and size 0.377. The 1.45 is written again in `SpiderTemplate`, so
// change both together to keep the splat in step with the spider.
Prefab<ParticleEffect> MeleeGroundEnemyBuilder::DeathFxTemplate(EnemyName kind) {
    const std::string name = std::string(KindName(kind)) + "DeathFx";
    const float size = kind == EnemyName::SpiderCreep2 ? 1.45f : 1.0f;
    return Prefab<ParticleEffect>(name, [name, size](Scene& scene, Transform* parent) -> ParticleEffect& {
        GameObject& go = scene.CreateObject(name, parent);
        ParticleEffect& fx = OneShot(go, Color::Hex(0x7BD16B), Color::Hex(0x3D2C4E, 0), static_cast<int>(14 * size),
                                     2.2f * size, 0.26f * size);
        fx.main.gravityModifier = 0.25f;
        return fx;
    });
}

Prefab<ParticleEffect> MeleeGroundEnemyBuilder::BiteFxTemplate() {
    return Prefab<ParticleEffect>("SpiderBiteFx", [](Scene& scene, Transform* parent) -> ParticleEffect& {
        GameObject& go = scene.CreateObject("SpiderBiteFx", parent);
        ParticleEffect& fx = OneShot(go, Color::Hex(0xFFF1B5), Color::Hex(0xFF8A3D, 0), 8, 1.6f, 0.18f);
        // These replace the 0.5 and 0.6 set by `OneShot`, so the spark is over in half the time of
        // a death splat.
        fx.main.duration = 0.25f;
        fx.main.startLifetime = 0.3f;
        return fx;
    });
}

Prefab<BaseEnemy> MeleeGroundEnemyBuilder::SpiderTemplate(EnemyName kind, DataErrors& errors) {
    const std::string name = KindName(kind);
    // C++ does not fix which argument is evaluated first, so the problems of the two files may
    // land in `errors` in either order.
    return SpiderTemplate(kind, LoadNumbers(name, errors), LoadSkeleton(name, errors));
}

Prefab<BaseEnemy> MeleeGroundEnemyBuilder::SpiderTemplate(EnemyName kind, const EnemyNumbers& numbers,
                                                          std::shared_ptr<const SkeletonData> skeletonData) {
    const std::string name = KindName(kind);
    // Everything is captured by value because the function runs later, when the arguments are
    // gone. The skeleton is a shared pointer, so all spiders from this prefab use the same data.
    return Prefab<BaseEnemy>(name, [name, kind, numbers, skeletonData](Scene& scene, Transform* parent) -> BaseEnemy& {
        // Scales the hit circle and the offsets of the children, not the drawing or the bar's own
        // width. For the big spider the hit radius is 0.45 * 1.45 = 0.6525 and the bar sits at
        // 0.75 * 1.45 = 1.0875.
        const float size = kind == EnemyName::SpiderCreep2 ? 1.45f : 1.0f;
        GameObject& go = scene.CreateObject(name, parent);
        // A kinematic body is moved by code and not by forces, so gravity and collisions do not
        // push the spider.
        go.AddComponent<Rigidbody2D>().SetBodyType(RigidbodyType2D::Kinematic);

        GameObject& bodyGo = Child(scene, go.transform(), "Body", {0, 0});
        auto& skeleton = bodyGo.AddComponent<SkeletonAnimation>();
        if (skeletonData) skeleton.SetSkeletonData(skeletonData);
        auto& renderer = bodyGo.AddComponent<MeleeGroundEnemyRenderer>();
        renderer.skeleton = &skeleton;
        renderer.sortingOrder = kSpiderOrder;

        GameObject& hit = Child(scene, go.transform(), "Hit", {0, 0.05f * size});
        hit.SetTag(Tag::Enemy);
        auto& collider = hit.AddComponent<CircleCollider2D>();
        collider.SetRadius(0.45f * size);
        collider.SetIsTrigger(true);

        GameObject& foot = Child(scene, go.transform(), "Foot", {0.35f * size, -0.3f * size});

        GameObject& barGo = Child(scene, go.transform(), "HealBar", {0, 0.75f * size});
        Bar(scene, barGo.transform(), "Back", {0.95f, 0.16f}, Color::Hex(0x2E3A59, 0.8f), kBarOrder);
        auto& healBar = barGo.AddComponent<HealBar>();
        healBar.isAutoDeactive = true;
        // "Follow" lies under "Immediate", so it shows only where it is the longer of the two.
        // Both are 0.88 wide on a 0.95 back, which leaves a rim of 0.035 at each end.
        healBar.hpFillImg = &Bar(scene, barGo.transform(), "Follow", {0.88f, 0.1f}, Color::Hex(0xFFE38A), kBarOrder + 1);
        healBar.hpImmediateImg = &Bar(scene, barGo.transform(), "Immediate", {0.88f, 0.1f}, Color::Hex(0xE84A5F), kBarOrder + 2);

        auto& enemy = go.AddComponent<MeleeGroundEnemy>();
        enemy.enemyName = kind;
        enemy.BaseHp = numbers.baseHp;
        enemy.BaseDamage = numbers.baseDamage;
        enemy.coinReward = numbers.coinReward;
        enemy.expSeedType = static_cast<ExpSeedType>(numbers.expSeedType);
        enemy.expSeedCount = numbers.expSeedCount;
        enemy.speedMove = numbers.speedMove;
        enemy.idleAnim = "idle";
        enemy.moveAnim = "run";
        enemy.attackAnim = "attack";
        enemy.attackNotMoveAnim = "attackLoop";
        enemy.skeleton = &skeleton;
        enemy.healBar = &healBar;
        enemy.footTransform = &foot.transform();
        // The trigger sits on a child, so this link is the way from the hit circle back to the
        // enemy on the root. It comes last because the enemy must exist first.
        hit.AddComponent<ChildMeleeGround>().baseEnemy = &enemy;
        return enemy;
    });
}

}  // namespace rg
