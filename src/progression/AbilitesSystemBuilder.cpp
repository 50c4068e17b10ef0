/*
 * Loads the ability asset, hands it to the ability system and puts a death bomb template into the
 * effect pool's slot for that effect type. The two-argument Build does the loading and logs what
 * went wrong, then passes on to the other overload, which needs no file. The template holds a
 * factory rather than a finished object: body, collider, art, sparks and DeathBombFx are put
 * together when it is called with a scene and a parent. Art, sparks and collider take their radii
 * and times from the same DeathBombFxSettings.
 */
#include "progression/AbilitesSystemBuilder.h"

#include "progression/AbilityIcons.h"
#include "progression/DeathBombFx.h"
#include "progression/DeathBombFxRenderer.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/anim/ParticleEffect.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace rg {

using platform::Color;

void AbilitesSystemBuilder::Build(AbilitesSystem& system, AbilitiesFxPooling& fxPooling) {
    platform::DataErrors errors;
    const AbilityAsset asset = AbilityAsset::Load(errors);
    // Loading problems do not stop the setup, since Load returns an asset even then.
    for (const std::string& error : errors) platform::Log::Error(error);
    Build(system, fxPooling, asset);
}

void AbilitesSystemBuilder::Build(AbilitesSystem& system, AbilitiesFxPooling& fxPooling, const AbilityAsset& asset) {
    AbilityIcons::Register();
    system.SetAsset(asset);
    const auto slot = static_cast<std::size_t>(AbilityFxType::DeathBomb);
    // Grows the list when needed and never shrinks it, so templates in other slots stay.
    if (fxPooling.miniTemplates.size() <= slot) fxPooling.miniTemplates.resize(slot + 1);
    fxPooling.miniTemplates[slot] = DeathBombTemplate(asset.deathBombFx);
}

platform::Prefab<BaseFx> AbilitesSystemBuilder::DeathBombTemplate(const DeathBombFxSettings& settings) {
    // The settings are captured by value, because the factory can run after the asset they came
    // from has gone out of scope.
    return platform::Prefab<BaseFx>("DeathBombFx", [settings](platform::Scene& scene, platform::Transform* parent) -> BaseFx& {
        platform::GameObject& go = scene.CreateObject("DeathBombFx", parent);
        // Box2D only makes contacts with a dynamic side, and the enemies ride kinematic bodies.
        auto& body = go.AddComponent<platform::Rigidbody2D>();
        body.SetGravityScale(0);
        auto& circle = go.AddComponent<platform::CircleCollider2D>();
        circle.SetIsTrigger(true);
        circle.SetRadius(settings.startSizeCollider);
        circle.SetEnabled(false);

        auto& art = go.AddComponent<DeathBombFxRenderer>();
        art.sortingOrder = kBombSorting;
        art.startRadius = settings.startSizeCollider;
        art.endRadius = settings.endSizeCollider;
        art.growDuration = settings.scaleDuration;
        art.duration = settings.fxDuration;

        auto& sparks = go.AddComponent<platform::ParticleEffect>();
        sparks.sortingOrder = kBombSorting + 1;
        sparks.main.duration = settings.fxDuration;
        sparks.main.loop = false;
        // The pool plays it once placed; playing on enable would burst where the copy last was.
        sparks.main.playOnAwake = false;
        sparks.main.startLifetime = settings.fxDuration * 0.8f;
        // With an end radius of 2 and an fxDuration of 0.5 the speed is 2 / 0.3, about 6.7. The
        // floor of 0.05 takes over when fxDuration is below about 0.083 and keeps a zero out of
        // the division.
        sparks.main.startSpeed = settings.endSizeCollider / std::max(0.05f, settings.fxDuration * 0.6f);
        sparks.main.startSize = 0.22f;
        sparks.main.startColor = Color::Hex(0xFFC93C);
        sparks.main.gravityModifier = 0.3f;
        sparks.main.simulationSpace = platform::ParticleSimulationSpace::World;
        sparks.emission.rateOverTime = 0;
        sparks.emission.burstCount = 18;
        sparks.shape.radius = settings.startSizeCollider;
        sparks.shape.spread = 180;
        sparks.overLifetime.endColor = Color::Hex(0xE63946, 0);
        sparks.overLifetime.endSizeMultiplier = 0.3f;

        auto& bomb = go.AddComponent<DeathBombFx>();
        // AbilityActivePooling plays and stops the sparks through this pointer and reads their
        // main.duration to time the return.
        bomb.fx = &sparks;
        bomb.circleCollider = &circle;
        bomb.startSizeCollider = settings.startSizeCollider;
        bomb.endSizeCollider = settings.endSizeCollider;
        bomb.scaleDuration = settings.scaleDuration;
        return bomb;
    });
}

}  // namespace rg
