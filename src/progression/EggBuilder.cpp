/*
 * Supplies the recipe for one egg: a root with the egg and its drawing, and a child holding the
 * flare's glow and sparkles. Egg keeps a reference to the sparkles and switches their object,
 * which is why both flare parts share it.
 */
#include "progression/EggBuilder.h"

#include "progression/EggFlareRenderer.h"
#include "progression/EggRenderer.h"

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/ui/SpriteLibrary.h"

namespace rg {

using namespace rg::platform;
using P = SpriteLibrary::Palette;

namespace {

ParticleEffect& Sparkles(GameObject& go) {
    auto& fx = go.AddComponent<ParticleEffect>();
    fx.sortingOrder = EggBuilder::kFlareOrder;
    fx.main.duration = 0.5f;
    fx.main.loop = true;
    // Egg::SetFlare starts the particles itself.
    fx.main.playOnAwake = false;
    fx.main.startLifetime = 0.7f;
    fx.main.startSpeed = 3.0f;
    fx.main.startSize = 0.24f;
    fx.main.startColor = Color{1, 0.97f, 0.8f, 1};
    // At 36 a second living 0.7 seconds, about 25 sparkles are alive besides the burst.
    fx.emission.rateOverTime = 36;
    fx.emission.burstCount = 14;
    fx.shape.radius = 0.4f;
    fx.shape.direction = 90;
    fx.shape.spread = 180;
    // The same gold at zero alpha, so sparkles fade out while shrinking from 0.24 to 0.072.
    fx.overLifetime.endColor = Color{P::Gold.r, P::Gold.g, P::Gold.b, 0};
    fx.overLifetime.endSizeMultiplier = 0.3f;
    return fx;
}

}  // namespace

Prefab<Egg> EggBuilder::Template(const EggNumbers& numbers) {
    // The numbers are captured by value, since the caller's may be gone when a copy is made.
    return Prefab<Egg>("Egg", [numbers](Scene& scene, Transform* parent) -> Egg& {
        GameObject& root = scene.CreateObject("Egg", parent);
        root.AddComponent<EggRenderer>().sortingOrder = kEggOrder;
        Egg& egg = root.AddComponent<Egg>();
        egg.speedMove = numbers.speedMove;
        egg.delayMoveToUi = numbers.delayMoveToUi;

        GameObject& flare = scene.CreateObject("Flare", &root.transform());
        flare.AddComponent<EggFlareRenderer>().sortingOrder = kFlareOrder;
        egg.flareFx = &Sparkles(flare);
        flare.SetActive(false);
        return egg;
    });
}

}  // namespace rg
