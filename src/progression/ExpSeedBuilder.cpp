/*
 * Turns the seed values read from data into prefabs and a pool that holds them. Each prefab keeps
 * a function that builds a seed with its gem renderer on the same object and its trail on a child
 * object; the pool gets one prefab per type plus the flight values.
 */
#include "progression/ExpSeedBuilder.h"

#include "progression/ExpSeedRenderer.h"

#include "platform/GameObject.h"
#include "platform/anim/TrailRenderer.h"

#include <string>

namespace rg {

using platform::Color;
using platform::Prefab;
using platform::Scene;
using platform::Transform;

namespace {

Color Faded(Color c, float a) {
    c.a = a;
    return c;
}

}  // namespace

Prefab<ExpSeed> ExpSeedBuilder::SeedTemplate(ExpSeedType type, const ExpSeedTemplateData& values) {
    const std::string name = "ExpSeed" + std::string(ExpSeedTypeName(type));
    // Captured by copy, so the prefab does not depend on the caller's data staying alive.
    return Prefab<ExpSeed>(name, [name, type, values](Scene& scene, Transform* parent) -> ExpSeed& {
        platform::GameObject& go = scene.CreateObject(name, parent);
        ExpSeed& seed = go.AddComponent<ExpSeed>();
        seed.expSeedType = type;
        seed.exp = values.exp;
        seed.speedFall = values.speedFall;
        seed.speedMove = values.speedMove;

        auto& art = go.AddComponent<ExpSeedRenderer>();
        art.sortingOrder = kSeedSorting;
        art.color = values.color;
        art.radius = values.size;
        art.randomPhase = true;

        // The streak of the flight to the train, from the seed's colour to a pale fade.
        platform::GameObject& trailObject = scene.CreateObject("Trail", &go.transform());
        auto& trail = trailObject.AddComponent<platform::TrailRenderer>();
        // One below the gem, so the streak is drawn behind it.
        trail.sortingOrder = kSeedSorting - 1;
        trail.lifetime = values.trailLifetime;
        trail.ReserveForLifetime();
        trail.startWidth = values.trailWidth;
        trail.endWidth = 0;
        // A quarter of the way to white and 90% opaque next to the seed; the tail ends in the
        // plain colour at zero alpha.
        trail.startColor = Faded(Color::Lerp(values.color, Color{1, 1, 1, 1}, 0.25f), 0.9f);
        trail.endColor = Faded(values.color, 0);
        trail.SetEnabled(false);  // on only while flying
        seed.trail = &trail;
        return seed;
    });
}

void ExpSeedBuilder::Configure(ExpsPooling& pool, const ExpSeedData& data) {
    // Configuring a pool again replaces its templates instead of adding to them.
    pool.miniTemplates.clear();
    for (int t = 0; t < kExpSeedTypeCount; ++t) {
        const auto type = static_cast<ExpSeedType>(t);
        // The position in the list must equal the type's number, because the pool is asked for
        // seeds by that number.
        pool.miniTemplates.push_back(SeedTemplate(type, data.Of(type)));
    }
    pool.offsetTrain = data.offsetTrain;
    pool.startTime = data.startTime;
    pool.endTime = data.endTime;
}

ExpsPooling& ExpSeedBuilder::BuildPool(Scene& scene, Transform* parent, const ExpSeedData& data) {
    ExpsPooling& pool = scene.CreateObject("ExpsPooling", parent).AddComponent<ExpsPooling>();
    Configure(pool, data);
    return pool;
}

}  // namespace rg
