/*
 * Assembles the backdrop as a small object tree: a root that carries the ParallaxManager, and
 * under it one child for each accepted layer entry. The layer's name serves both as the child
 * object's name and as the key by which AddArt picks the drawing class. The repeat length goes to
 * the art and not to Paralax, which measures it from the art in its own Start, so both components
 * must sit on the same object.
 */
#include "view/BackgroundBuilder.h"

#include "view/GroundLayer.h"
#include "view/HillsLayer.h"
#include "view/Paralax.h"
#include "view/ParallaxManager.h"
#include "view/SkyLayer.h"
#include "view/TreesLayer.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Transform.h"

#include <algorithm>

#include <fmt/format.h>
#include <fmt/ranges.h>

namespace rg {

using namespace rg::platform;

namespace {

LayerArt* AddArt(GameObject& object, const std::string& name) {
    if (name == "Sky") return &object.AddComponent<SkyLayer>();
    if (name == "Far Hills") return &object.AddComponent<HillsLayer>();
    if (name == "Near Trees") return &object.AddComponent<TreesLayer>();
    if (name == "Ground") return &object.AddComponent<GroundLayer>();
    return nullptr;
}

}  // namespace

const std::vector<std::string>& BackgroundLayerNames() {
    static const std::vector<std::string> names{"Sky", "Far Hills", "Near Trees", "Ground"};
    return names;
}

ParallaxManager& BuildBackground(Scene& scene, Transform* parent, const BackgroundSettings& settings) {
    Scene::Assembly assembly(scene);
    GameObject& root = scene.CreateObject("ParallaxManager", parent);
    ParallaxManager& manager = root.AddComponent<ParallaxManager>();
    manager.speedMove = settings.speedMove;
    // Negated so that a NaN width fails the test along with zero and negatives.
    if (!(settings.tileWidth > 0)) {
        Log::Errorf("Background: tileWidth {} must be positive; using 20", settings.tileWidth);
    }
    const float tileWidth = settings.tileWidth > 0 ? settings.tileWidth : 20;

    for (std::size_t i = 0; i < settings.layers.size(); ++i) {
        const BackgroundLayerSettings& layer = settings.layers[i];
        const bool known = std::find(BackgroundLayerNames().begin(), BackgroundLayerNames().end(), layer.name) !=
                           BackgroundLayerNames().end();
        if (!known) {
            Log::Errorf("Background: layers[{}] is named '{}', which has no art (known: {}); skipped", i, layer.name,
                        fmt::join(BackgroundLayerNames(), ", "));
            continue;
        }
        GameObject& object = scene.CreateObject(layer.name, &root.transform());
        object.transform().SetLocalPosition({0, layer.y, 0});
        LayerArt* art = AddArt(object, layer.name);
        // The name check above makes the pointer non-null, which holds only while
        // BackgroundLayerNames and AddArt accept the same names.
        art->tileWidth = tileWidth;
        art->sortingOrder = layer.sortingOrder;
        Paralax& paralax = object.AddComponent<Paralax>();
        paralax.parallaxMg = &manager;
        // At the default speedMove of 4, Far Hills at 0.2 scrolls at 0.8 units per second.
        paralax.parallaxEffect = layer.parallaxEffect;
    }
    return manager;
}

}  // namespace rg
