#pragma once
// One scrolling background layer: every frame it moves left along its own x axis by
// `parallaxEffect` times the manager's current speed, and wraps on its world x by its repeat
// `length` (the width of its LayerArt's bounds, measured when it starts) so it never runs out.
// It stands still while the manager is stopped or the ride is paused (GameManager.IsPauseGame).

#include "platform/Component.h"
#include "platform/Ref.h"

namespace rg {

class ParallaxManager;

class Paralax final : public platform::Component {
public:
    // Designer data.
    platform::Ref<ParallaxManager> parallaxMg;
    // The layer's fraction of the common speed: near layers larger, far ones smaller.
    float parallaxEffect = 1;

    // The repeat length in world units, set when the layer starts.
    float length = 0;

    void Start() override;
    void Update() override;
};

}  // namespace rg
