#pragma once
// Clips the drawing and the touches of a UI subtree to its node's rectangle (the screen bounds
// of it when the node is turned). The list scroller's viewport uses one.

#include "platform/Component.h"

namespace rg::platform {

class RectMask final : public Component {
public:
    using ListedKind = RectMask;
};

}  // namespace rg::platform
