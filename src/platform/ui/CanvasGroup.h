#pragma once
// Settings for a whole UI subtree: `alpha` multiplies the alpha of everything drawn under it,
// `interactable` false makes the buttons under it ignore clicks, and `blocksRaycasts` false lets
// touches pass through everything under it. Nested groups combine.

#include "platform/Component.h"

namespace rg::platform {

class GameObject;

class CanvasGroup final : public Component {
public:
    using ListedKind = CanvasGroup;

    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;

    // False when an active canvas group on `object` or above it is not interactable.
    static bool AllowsInteraction(const GameObject& object);
};

}  // namespace rg::platform
