#pragma once
// A UI node made in code: a child of `parent` with a centred pivot, anchored at `anchor`
// (0..1 of the parent), `size` logical pixels big, at `position` from the anchor (y up).
// The scene assembly's spelling of the screens' own helper, home_layout::Placed.

#include "ui/HomeLayout.h"

namespace rg::app {

inline platform::GameObject& UiNode(platform::Scene& scene, platform::Transform& parent, const char* name,
                                    platform::Vector2 anchor, platform::Vector2 size, platform::Vector2 position) {
    return home_layout::Placed(scene, name, parent, anchor, size, position);
}

}  // namespace rg::app
