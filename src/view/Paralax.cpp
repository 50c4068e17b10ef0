/*
 * Start measures the repeat length that Update then wraps by, so a change to the art's width after
 * that is not picked up. A zero length marks a layer that scrolls without wrapping.
 */
#include "view/Paralax.h"

#include "core/GameManager.h"
#include "view/LayerArt.h"
#include "view/ParallaxManager.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/Transform.h"

namespace rg {

using namespace rg::platform;

void Paralax::Start() {
    const LayerArt* art = GetComponent<LayerArt>();
    length = art ? art->BoundsWidth() : 0;
    if (!(length > 0)) {
        Log::Errorf("Paralax on '{}': the layer's art has no width (a LayerArt with a positive "
                    "tileWidth is needed); it scrolls without wrapping",
                    gameObject().Name());
        length = 0;
    }
    if (!parallaxMg) {
        Log::Errorf("Paralax on '{}': parallaxMg is not set; the layer stays still", gameObject().Name());
    }
}

void Paralax::Update() {
    const ParallaxManager* manager = parallaxMg.Get();
    if (!manager || !manager->isCanParallax || GameManager::IsPauseGame) return;

    Transform& t = transform();
    const float step = parallaxEffect * manager->currentSpeedMove * time().DeltaTime();
    Vector3 p = t.Position() - t.Right() * step;
    if (length > 0) {
        // Adding the length instead of resetting to 0 keeps the overshoot: with length 20, x
        // -20.05 becomes -0.05, where the repeated art looks the same. The other branch serves a
        // layer moving right.
        if (p.x <= -length) {
            p.x += length;
        } else if (p.x >= length) {
            p.x -= length;
        }
    }
    t.SetPosition(p);
}

}  // namespace rg
