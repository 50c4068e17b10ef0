#pragma once
// Builds the scrolling background: the ParallaxManager and one layer per entry, each a child
// object with its art (chosen by the layer's name) and a Paralax following the manager. Layers
// are placed at (0, y) under the manager's object; an unknown name is logged and skipped.
//
//   ParallaxManager& parallax = BuildBackground(scene, nullptr, BackgroundSettings{});
//
// The art's local y 0 is the horizon for "Sky", the hills' foot for "Far Hills", the trees'
// foot for "Near Trees" and the far rail's top (where the wheels stand) for "Ground".

#include "platform/Scene.h"

#include <string>
#include <vector>

namespace rg {

class ParallaxManager;

struct BackgroundLayerSettings {
    std::string name;
    float parallaxEffect = 1;
    float y = 0;
    int sortingOrder = 0;
};

struct BackgroundSettings {
    // The full scroll speed in world units per second.
    float speedMove = 4;
    // The repeat length of every layer in world units.
    float tileWidth = 20;
    // Back to front; the defaults suit a camera at y 0 and rails at y -1.2.
    std::vector<BackgroundLayerSettings> layers{
        {"Sky", 0.05f, 0.2f, -100},
        {"Far Hills", 0.2f, 0.6f, -90},
        {"Near Trees", 0.5f, -0.5f, -80},
        {"Ground", 1.0f, -1.2f, -70},
    };
};

// The layer names BuildBackground knows.
const std::vector<std::string>& BackgroundLayerNames();

ParallaxManager& BuildBackground(platform::Scene& scene, platform::Transform* parent,
                                 const BackgroundSettings& settings = {});

}  // namespace rg
