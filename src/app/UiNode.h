#pragma once
// A UI node made in code: a child of `parent` with a centred pivot, anchored at `anchor`
// (0..1 of the parent), `size` logical pixels big, at `position` from the anchor (y up).

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/ui/RectTransform.h"

namespace rg::app {

inline platform::GameObject& UiNode(platform::Scene& scene, platform::Transform& parent, const char* name,
                                    platform::Vector2 anchor, platform::Vector2 size, platform::Vector2 position) {
    platform::GameObject& go = scene.CreateObject(name, &parent);
    platform::RectTransform& rect = platform::RectTransform::Of(go);
    rect.anchorMin = rect.anchorMax = anchor;
    rect.pivot = {0.5f, 0.5f};
    rect.sizeDelta = size;
    rect.SetAnchoredPosition(position);
    return go;
}

}  // namespace rg::app
