/*
 * Assembles a boss as a tree of objects: a root with the hit box and behaviour, and children for
 * the drawn body, strike point, health bar and death blast. Build looks up the skeleton by the
 * kind's text, scales the fixed proportions by the size in its look, makes the parts, then adds
 * the behaviour and hands it references to them. Create and CreateAhead both go through Build with
 * one shared skeleton library; CreateAhead does the work early and returns the boss inactive.
 * CheckData loads its own copy of the skeleton file and returns the problems.
 */
#include "combat/BossBuilder.h"

#include "combat/BuilderParts.h"
#include "combat/SmallSpiderTrainBoss.h"
#include "combat/SpiderTrainBoss.h"
#include "combat/SpiderTrainBossRenderer.h"
#include "core/Strings.h"
#include "core/Tag.h"
#include "pools/WorldText.h"
#include "train/HealBar.h"
#include "train/WorldFillImage.h"

#include "platform/ColorText.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Paths.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"

#include <fmt/format.h>

namespace rg {

using namespace rg::platform;

namespace {

// Shape of a spider train at size 1, around its origin at the head, where the strikes land, the
// damage numbers rise and the drops fall (the body trails off to the left). The small one is
// scaled by its look's size.
struct Shape {
    // The other values are for size 1 and are multiplied by this where they are used; it stays 1
    // when the look gives no number.
    float size = 1;
    float headX = 1.75f;  // where the renderer draws the head, from the body's origin
    Vector2 hitSize{5.4f, 2.3f};
    Vector2 hitOffset{-1.95f, 1.35f};
    Vector2 attackPoint{0.8f, 1.0f};
    float barY = 3.05f;  // the bar is centred over the body, a little above its top
    float barWidth = 2.8f;
};

// Used only by the data check. Strikes have their own list because they must also carry an
// "Attack" event.
constexpr const char* kAnimations[] = {"run", "idle", "death"};
constexpr const char* kStrikes[] = {"attack1", "attack2"};

using builder_parts::Bar;
using builder_parts::Child;

std::string DisplayName(BossKind kind) { return Strings::Get("boss." + std::string(BossKindText(kind))); }

// Builds the bar from layers in consecutive sorting orders, 45 for the frame up to 49 for the
// name, so each covers the one before. Position follows the boss's size, while thickness and
// lettering stay the same for every boss.
HealBar& BossBar(Scene& scene, Transform& parent, BossKind kind, const Shape& shape) {
    const float s = shape.size;
    GameObject& barGo = Child(scene, parent, "HealBar", {shape.hitOffset.x * s, shape.barY * s});
    // Keeps a small boss's bar readable: at size 0.5 it is 2.8 x 0.8 = 2.24 wide instead of 1.4.
    const float w = shape.barWidth * std::max(s, 0.8f);
    // Larger than the bar by 0.16 and 0.12, which leaves a rim of 0.08 at the ends and 0.06 above
    // and below.
    Bar(scene, barGo.transform(), "Frame", {w + 0.16f, 0.36f}, Color::Hex(0x1B1B2F, 0.9f), BossBuilder::kBarOrder);
    Bar(scene, barGo.transform(), "Back", {w, 0.24f}, Color::Hex(0x4A4E69), BossBuilder::kBarOrder + 1);
    auto& healBar = barGo.AddComponent<HealBar>();
    healBar.isAutoDeactive = false;
    healBar.durrationFillAmount = 0.5f;
    // Lies one order under the red fill, so it shows only where the red one does not cover it.
    healBar.hpFillImg = &Bar(scene, barGo.transform(), "Follow", {w, 0.24f}, Color::Hex(0xFFE38A), BossBuilder::kBarOrder + 2);
    healBar.hpImmediateImg =
        &Bar(scene, barGo.transform(), "Immediate", {w, 0.24f}, Color::Hex(0xD62839), BossBuilder::kBarOrder + 3);
    WorldText& name = Child(scene, barGo.transform(), "Name", {0, 0.42f}).AddComponent<WorldText>();
    name.text = DisplayName(kind);
    name.fontSize = 0.36f;
    name.color = Color::Hex(0xFFF3E0);
    name.SetReadable();
    name.sortingOrder = BossBuilder::kBarOrder + 4;
    return healBar;
}

// Sparks and black smoke, left behind in the world while the wreck slides away.
ParticleEffect& DeathBlast(Scene& scene, Transform& parent, float s) {
    GameObject& go = Child(scene, parent, "DeathBlast", {0, 1.2f * s});
    ParticleEffect& fx = go.AddComponent<ParticleEffect>();
    // Order 17: over the boss at 15, still under the spiders at 20.
    fx.sortingOrder = BossBuilder::kBossOrder + 2;
    fx.main.duration = 0.6f;
    fx.main.startLifetime = 1.1f;
    // Speed, particle size and radius grow with the boss; lifetime and particle counts do not.
    fx.main.startSpeed = 3.2f * s;
    fx.main.startSize = 0.55f * s;
    fx.main.startColor = Color::Hex(0xFFB347);
    fx.main.gravityModifier = 0.15f;
    fx.main.simulationSpace = ParticleSimulationSpace::World;
    fx.emission.rateOverTime = 25;
    // Over the 0.6 s duration this adds about 15 particles to the burst of 36.
    fx.emission.burstCount = 36;
    fx.shape.radius = 0.8f * s;
    fx.shape.spread = 180;
    fx.overLifetime.endColor = Color::Hex(0x2B2628, 0);
    fx.overLifetime.endSizeMultiplier = 2.2f;
    // Kept inactive so that it does not play while the boss lives; the boss reaches it through
    // `deathFx`.
    go.SetActive(false);
    return fx;
}

// A kind without a case falls through to a plain BaseBoss, so Build has an object to wire up
// whatever the table says. A new kind needs a case here and an entry in the list in
// CheckSkeletons.
BaseBoss& AddBehaviour(GameObject& go, BossKind kind) {
    switch (kind) {
        case BossKind::SpiderTrainBoss: return go.AddComponent<SpiderTrainBoss>();
        case BossKind::SmallSpiderTrainBoss: return go.AddComponent<SmallSpiderTrainBoss>();
        case BossKind::None: break;
    }
    Log::Errorf("BossBuilder: boss kind '{}' has no behaviour; a still boss is made", BossKindText(kind));
    return go.AddComponent<BaseBoss>();
}

}  // namespace

// The first call also pays for loading the skeleton file; later ones reuse the library.
BaseBoss& BaseBoss::Create(Scene& scene, const BossTemplate& bossTemplate, Vector3 pos) {
    return BossBuilder::Build(scene, bossTemplate, pos, BossBuilder::SharedSkeletons());
}

// Builds the boss before it is needed. The caller gets it inactive and has to activate it when it
// appears.
BaseBoss& BaseBoss::CreateAhead(Scene& scene, const BossTemplate& bossTemplate, Vector3 pos) {
    BaseBoss* boss = nullptr;
    {
        Scene::Assembly assembly(scene);
        boss = &BossBuilder::Build(scene, bossTemplate, pos, BossBuilder::SharedSkeletons());
        // Switched off before the assembly scope closes, so the boss is already inactive when the
        // scope ends.
        boss->gameObject().SetActive(false);
    }
    // The `true` includes inactive objects; the boss has just been switched off, so without it the
    // search would pass over its parts.
    for (platform::Component* c : boss->gameObject().GetComponentsInChildren<platform::Component>(true)) c->PrepareAhead();
    // Each appearance is destroyed after it, in the middle of the fight.
    scene.KeepRoomToDestroy(boss->gameObject());
    return *boss;
}

// Problems go to the caller's list instead of the log, because SharedSkeletons logs them while
// CheckData returns them.
SkeletonLibrary BossBuilder::LoadSkeletons(DataErrors& errors) {
    return SkeletonLibrary::Load(DataFile(kSkeletonFile), kSkeletonFile, errors);
}

const SkeletonLibrary& BossBuilder::SharedSkeletons() {
    // A static local is initialised once, so the file is read a single time and later changes to
    // it are not seen until the program restarts.
    static const SkeletonLibrary library = [] {
        DataErrors errors;
        SkeletonLibrary loaded = LoadSkeletons(errors);
        for (const std::string& problem : errors) Log::Error(problem);
        return loaded;
    }();
    return library;
}

// The parts come before the behaviour because it is given pointers to them. They are components of
// the boss's own object and its children, so they belong to the same tree as the boss.
BaseBoss& BossBuilder::Build(Scene& scene, const BossTemplate& bossTemplate, Vector3 pos,
                             const SkeletonLibrary& skeletons) {
    const std::string name(BossKindText(bossTemplate.kind));
    std::shared_ptr<const SkeletonData> skeletonData;
    // Without a skeleton the pointer stays null, the size stays 1 and the rest of the boss is
    // still built.
    if (skeletons.Contains(name)) skeletonData = skeletons.Find(name);
    Shape shape;
    if (skeletonData) {
        const auto& look = skeletonData->Look();
        // A size that is not a number is ignored, since reading it as a float would throw.
        if (auto it = look.find("size"); it != look.end() && it->is_number()) shape.size = it->get<float>();
    }
    const float s = shape.size;

    GameObject& go = scene.CreateObject(name);
    go.transform().SetPosition(pos);
    go.transform().SetEulerAngles(Vector3());
    go.SetTag(Tag::Boss);
    go.AddComponent<Rigidbody2D>().SetBodyType(RigidbodyType2D::Kinematic);
    auto& hit = go.AddComponent<BoxCollider2D>();
    hit.SetSize({shape.hitSize.x * s, shape.hitSize.y * s});
    hit.SetOffset({shape.hitOffset.x * s, shape.hitOffset.y * s});
    hit.SetIsTrigger(true);

    // Shifts the body back by the head's distance, so the head is drawn at the root's origin: at
    // size 1 the body sits at -1.75 and the head at 0.
    GameObject& bodyGo = Child(scene, go.transform(), "Body", {-shape.headX * s, 0});
    auto& skeleton = bodyGo.AddComponent<SkeletonAnimation>();
    if (skeletonData) skeleton.SetSkeletonData(skeletonData);
    auto& renderer = bodyGo.AddComponent<SpiderTrainBossRenderer>();
    renderer.skeleton = &skeleton;
    renderer.sortingOrder = kBossOrder;

    GameObject& strikePoint = Child(scene, go.transform(), "AttackPos", {shape.attackPoint.x * s, shape.attackPoint.y * s});
    HealBar& healBar = BossBar(scene, go.transform(), bossTemplate.kind, shape);
    ParticleEffect& blast = DeathBlast(scene, go.transform(), s);

    BaseBoss& boss = AddBehaviour(go, bossTemplate.kind);
    boss.ApplyTemplate(bossTemplate);
    boss.skeleton = &skeleton;
    boss.collider2D = &hit;
    boss.attackPos = &strikePoint.transform();
    boss.healBar = &healBar;
    boss.deathFx = &blast;
    // Set last because the renderer is made before the boss it draws.
    renderer.boss = &boss;
    return boss;
}

// Gathers every problem instead of stopping at the first. Only a missing skeleton ends the checks
// for that boss, as there is nothing further to look at.
void BossBuilder::CheckSkeletons(const SkeletonLibrary& skeletons, const std::string& label, DataErrors& errors) {
    for (BossKind kind : {BossKind::SpiderTrainBoss, BossKind::SmallSpiderTrainBoss}) {
        const std::string name(BossKindText(kind));
        if (!skeletons.Contains(name)) {
            errors.push_back(fmt::format("{}: {}: missing (the boss would be drawn still)", label, name));
            continue;
        }
        const auto data = skeletons.Find(name);
        for (const char* key : SpiderTrainBossRenderer::kColourKeys) {
            const auto it = data->Look().find(key);
            // A colour may be left out; only one that is present and unreadable is reported.
            if (it == data->Look().end()) continue;
            // The type test must come first: get_ref throws when the value is not a string.
            if (!it->is_string() || !platform::ParseHexColor(it->get_ref<const std::string&>())) {
                errors.push_back(fmt::format(
                    "{}: {}: look colour '{}' is {}, expected \"#RRGGBB\" (the default is drawn)", label, name, key,
                    it->dump()));
            }
        }
        for (const char* anim : kAnimations) {
            if (!data->FindAnimation(anim)) errors.push_back(fmt::format("{}: {}: animation '{}' is missing", label, name, anim));
        }
        for (const char* anim : kStrikes) {
            const AnimationData* strike = data->FindAnimation(anim);
            if (!strike) {
                errors.push_back(fmt::format("{}: {}: animation '{}' is missing", label, name, anim));
                continue;
            }
            bool lands = false;
            // One "Attack" event anywhere in the strike is enough.
            for (const AnimationEvent& e : strike->events) lands = lands || e.name == "Attack";
            if (!lands) {
                errors.push_back(fmt::format("{}: {}: animation '{}' has no \"Attack\" event, so the strike never "
                                             "hurts the train",
                                             label, name, anim));
            }
        }
    }
}

DataErrors BossBuilder::CheckData() {
    DataErrors errors;
    // Loads afresh instead of using SharedSkeletons, whose loading problems go to the log and
    // would be absent from the returned list.
    const SkeletonLibrary skeletons = LoadSkeletons(errors);
    CheckSkeletons(skeletons, kSkeletonFile, errors);
    return errors;
}

}  // namespace rg
