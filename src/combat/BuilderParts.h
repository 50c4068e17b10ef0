#pragma once
// Small pieces the world builders of the enemies and bosses share: a child placed at a local
// point, and a flat bar image (health bars are stacks of these).

#include "train/WorldFillImage.h"

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/Transform.h"

namespace rg::builder_parts {

// A child of `parent` at local point `at`.
inline platform::GameObject& Child(platform::Scene& scene, platform::Transform& parent, const char* name,
                                   platform::Vector2 at) {
    platform::GameObject& go = scene.CreateObject(name, &parent);
    go.transform().SetLocalPosition({at.x, at.y, 0});
    return go;
}

// A flat `size` rectangle of `color` at the parent's origin, drawn at `order`.
inline WorldFillImage& Bar(platform::Scene& scene, platform::Transform& parent, const char* name,
                           platform::Vector2 size, platform::Color color, int order) {
    WorldFillImage& image = Child(scene, parent, name, {0, 0}).AddComponent<WorldFillImage>();
    image.size = size;
    image.color = color;
    image.sortingOrder = order;
    return image;
}

}  // namespace rg::builder_parts
