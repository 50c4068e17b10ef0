/*
 * Assembles the train as a tree of objects in the scene and wires the component references by
 * hand. Small helpers create child objects, effects and bar images, and the longer BuildTrain adds
 * the components and stores their addresses in TrainMovement and TrainController. One
 * SkeletonAnimation is shared: the movement and the renderer both point to it, so what is played
 * is also what is drawn. The healing effect stays out of the tree; it is a template that the
 * controller loads by key, so it has to be registered before the first heal.
 */
#include "train/TrainBuilder.h"

#include "combat/BaseGun.h"
#include "core/Tag.h"
#include "pools/WorldText.h"
#include "train/HealBar.h"
#include "train/TrainMovement.h"
#include "train/TrainRenderer.h"
#include "train/WorldFillImage.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Paths.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/anim/SkeletonLibrary.h"

#include <string>

namespace rg {

using platform::Color;
using platform::GameObject;
using platform::ParticleEffect;
using platform::Scene;
using platform::Transform;
using platform::Vector2;
using platform::Vector3;

namespace {

// Serves both as the path under the data folder and as the label in error messages.
constexpr const char* kSkeletonFile = "skeletons/train.json";
// The layers leave gaps on purpose: train 10, effects 12, healing sparkles 13, and the bar's four
// parts 30 to 33.
constexpr int kTrainOrder = 10;
constexpr int kEffectOrder = 12;
constexpr int kBarOrder = 30;

// `local` is relative to `parent`, so the child follows when the parent moves.
GameObject& Child(Scene& scene, Transform& parent, const char* name, Vector2 local) {
    GameObject& go = scene.CreateObject(name, &parent);
    go.transform().SetLocalPosition({local.x, local.y, 0});
    return go;
}

// Sets only what the bursts and smokes share; the callers fill in emission, shape and timing.
ParticleEffect& Effect(GameObject& go, Color start, Color end) {
    ParticleEffect& fx = go.AddComponent<ParticleEffect>();
    fx.sortingOrder = kEffectOrder;
    fx.main.startColor = start;
    fx.overLifetime.endColor = end;
    return fx;
}

// A one-shot burst that switches itself off when its last particle fades.
ParticleEffect& Burst(GameObject& go, Color start, Color end, int count, float speed) {
    ParticleEffect& fx = Effect(go, start, end);
    fx.main.duration = 0.6f;
    fx.main.startLifetime = 0.7f;
    fx.main.startSpeed = speed;
    fx.main.startSize = 0.28f;
    fx.main.stopAction = platform::ParticleStopAction::Disable;
    // With no steady rate, all the particles come from the single burst count.
    fx.emission.rateOverTime = 0;
    fx.emission.burstCount = count;
    fx.shape.spread = 180;
    fx.shape.radius = 0.3f;
    fx.overLifetime.endSizeMultiplier = 0.3f;
    // Built switched off, so nothing bursts when the scene starts; the object has to be activated
    // for each play, since the stop action disables it again.
    go.SetActive(false);
    return fx;
}

// A looping plume that fades to its own colour at zero alpha, so it thins out without changing
// hue. It grows as it fades: a size of 0.34 ends at 0.34 * 2.6, about 0.88.
ParticleEffect& Smoke(GameObject& go, Color start, float rate, float size) {
    ParticleEffect& fx = Effect(go, start, Color{start.r, start.g, start.b, 0});
    fx.main.loop = true;
    fx.main.duration = 2;
    fx.main.startLifetime = 1.4f;
    fx.main.startSpeed = 1.1f;
    fx.main.startSize = size;
    // In world space, puffs already released stay behind when the train moves instead of being
    // dragged along with it.
    fx.main.simulationSpace = platform::ParticleSimulationSpace::World;
    fx.emission.rateOverTime = rate;
    fx.shape.radius = 0.15f;
    fx.shape.spread = 18;
    fx.overLifetime.endSizeMultiplier = 2.6f;
    fx.forceOverLifetime.enabled = true;
    return fx;
}

// Every image sits at the bar's centre, so `order` alone decides which one covers the others.
WorldFillImage& BarImage(Scene& scene, Transform& bar, const char* name, Vector2 size, Color color, int order) {
    GameObject& go = Child(scene, bar, name, {0, 0});
    WorldFillImage& image = go.AddComponent<WorldFillImage>();
    image.size = size;
    image.color = color;
    image.sortingOrder = order;
    return image;
}

HealBar& BuildHealBar(Scene& scene, Transform& train) {
    GameObject& go = Child(scene, train, "HealBar", {0.3f, 3.45f});
    Transform& bar = go.transform();
    // The backing is larger than the fills by 0.14 each way, which leaves an even border of 0.07
    // around them. HealBar gets no reference to it, as it never changes.
    BarImage(scene, bar, "Back", {2.7f, 0.38f}, Color::Hex(0x2E3A59, 0.8f), kBarOrder);
    HealBar& healBar = go.AddComponent<HealBar>();
    // The yellow follower lies under the green image: after a hit the green one shrinks at once
    // and uncovers the yellow, which shows the health just lost until it catches up.
    healBar.hpFillImg = &BarImage(scene, bar, "Follow", {2.56f, 0.24f}, Color::Hex(0xFFE38A), kBarOrder + 1);
    healBar.hpImmediateImg = &BarImage(scene, bar, "Immediate", {2.56f, 0.24f}, Color::Hex(0x6BCB77), kBarOrder + 2);
    GameObject& label = Child(scene, bar, "HpText", {0, 0.42f});
    WorldText& text = label.AddComponent<WorldText>();
    text.fontSize = 0.36f;
    text.color = Color::Hex(0xFFFFFF);
    text.SetReadable();
    // With the bar, not over every flying thing.
    text.sortingOrder = kBarOrder + 3;
    healBar.currentHpText = &text;
    return healBar;
}

}  // namespace

// Problems are appended to `errors`, so a missing skeleton is reported after whatever the loader
// found. The shared pointer keeps the data alive once the local library is gone.
std::shared_ptr<const platform::SkeletonData> LoadTrainSkeleton(platform::DataErrors& errors) {
    const auto library = platform::SkeletonLibrary::Load(platform::DataFile(kSkeletonFile), kSkeletonFile, errors);
    if (!library.Contains("train")) {
        errors.push_back(std::string(kSkeletonFile) + ": no skeleton named \"train\"");
        return nullptr;
    }
    return library.Find("train");
}

TrainController& BuildTrain(Scene& scene, Transform* parent, TrainLayout layout) {
    platform::DataErrors errors;
    auto skeleton = LoadTrainSkeleton(errors);
    for (const auto& problem : errors) platform::Log::Error("Train: " + problem);
    // A null skeleton is passed on as it is, because the other overload accepts one.
    return BuildTrain(scene, parent, std::move(skeleton), layout);
}

TrainController& BuildTrain(Scene& scene, Transform* parent, std::shared_ptr<const platform::SkeletonData> skeleton,
                            TrainLayout layout) {
    // Lives until the function returns, so the whole tree is created within its scope.
    Scene::Assembly assembly(scene);

    GameObject& target = scene.CreateObject("TrainTarget", parent);
    target.transform().SetLocalPosition({layout.ridingX, layout.y, 0});

    GameObject& go = scene.CreateObject("Train", parent);
    go.SetTag(Tag::Train);
    Transform& train = go.transform();
    train.SetLocalPosition({0, layout.y, 0});

    auto& body = go.AddComponent<platform::SkeletonAnimation>();
    // Without data the component still exists, so the renderer and the movement always have
    // something to point to.
    if (skeleton) body.SetSkeletonData(skeleton);
    auto& renderer = go.AddComponent<TrainRenderer>();
    renderer.skeleton = &body;
    renderer.sortingOrder = kTrainOrder;

    auto& movement = go.AddComponent<TrainMovement>();
    movement.skeleton = &body;
    movement.trainTarget = &target.transform();
    // The smoke uses the renderer's own chimney constant, so it rises from where the chimney is
    // drawn. Unlike the damage smokes, it is left active.
    GameObject& chimney = Child(scene, train, "ChimneySmoke", TrainRenderer::kChimneyTop);
    movement.smokeTrainFx = &Smoke(chimney, Color::Hex(0xE9ECEF, 0.85f), 9, 0.34f);

    auto& controller = go.AddComponent<TrainController>();
    controller.movement = &movement;

    // The renderer draws the pedestal at the same kGunMount x, so gun and mount stay aligned.
    GameObject& gun = Child(scene, train, "Gun", TrainRenderer::kGunMount);
    auto& baseGun = gun.AddComponent<BaseGun>();
    // The order matters: HandPose0 must be entry 0 and HandPose1 entry 1. Both positions are
    // relative to the gun.
    baseGun.handPoses.push_back(&Child(scene, gun.transform(), "HandPose0", {-0.35f, -0.05f}).transform());
    baseGun.handPoses.push_back(&Child(scene, gun.transform(), "HandPose1", {0.3f, -0.12f}).transform());
    controller.gun = &baseGun;

    controller.attackPoint = &Child(scene, train, "AttackPoint", {0.3f, 1.3f}).transform();
    controller.healBar = &BuildHealBar(scene, train);

    // Both damage smokes start switched off, since a new train is undamaged.
    GameObject& light = Child(scene, train, "Smoke65", {1.7f, 1.6f});
    controller.smoke65Fx = &Smoke(light, Color::Hex(0xADB5BD, 0.8f), 6, 0.3f);
    light.SetActive(false);
    GameObject& heavy = Child(scene, train, "Smoke50", {1.2f, 1.7f});
    ParticleEffect& heavySmoke = Smoke(heavy, Color::Hex(0x495057, 0.9f), 14, 0.42f);
    // Replaces the narrow 0.15 radius from Smoke, so the heavy smoke rises from a wide stretch of
    // the train.
    heavySmoke.shape.radius = 0.9f;
    controller.smoke50Fx = &heavySmoke;
    heavy.SetActive(false);

    controller.levelUpFx =
        &Burst(Child(scene, train, "LevelUpFx", {0.3f, 1.4f}), Color::Hex(0xFFC93C), Color::Hex(0xFFF4DC, 0), 36, 4);
    controller.bossBreakFx =
        &Burst(Child(scene, train, "BossBreakFx", {0.3f, 1.2f}), Color::Hex(0x5C4033), Color::Hex(0x2E3A59, 0), 18, 3);
    controller.bossHitFx =
        &Burst(Child(scene, train, "BossHitFx", {2.5f, 1.2f}), Color::Hex(0xFF8C42), Color::Hex(0xE63946, 0), 24, 3.5f);
    return controller;
}

// The lambda captures nothing, so the template can be instantiated long after this call. At 30
// particles a second for 1.5 s, one play gives about 45 sparkles, the last fading a second after
// emission ends.
platform::Prefab<ParticleEffect> HealingFxTemplate() {
    return platform::Prefab<ParticleEffect>(TrainController::kHealingFxKey, [](Scene& scene, Transform* parent) -> ParticleEffect& {
        GameObject& go = scene.CreateObject(TrainController::kHealingFxKey, parent);
        ParticleEffect& fx = go.AddComponent<ParticleEffect>();
        fx.sortingOrder = kEffectOrder + 1;
        fx.main.duration = 1.5f;
        fx.main.startLifetime = 1.0f;
        fx.main.startSpeed = 1.6f;
        fx.main.startSize = 0.26f;
        fx.main.startColor = Color::Hex(0x8FE388);
        fx.overLifetime.endColor = Color::Hex(0xE6FFD9, 0);
        fx.overLifetime.endSizeMultiplier = 0.4f;
        fx.emission.rateOverTime = 30;
        fx.shape.radius = 2.6f;
        fx.shape.spread = 8;
        return fx;
    });
}

void RegisterHealingFx(platform::AssetLoader& loader) {
    loader.Register(TrainController::kHealingFxKey, HealingFxTemplate());
}

}  // namespace rg
