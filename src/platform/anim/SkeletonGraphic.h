#pragma once
// A skeleton on a UI element (the result screen's guns, the tutorial's hand). All of its
// behaviour is SkeletonComponent's; the type tells UI skeletons from world ones.

#include "platform/anim/SkeletonComponent.h"

namespace rg::platform {

class SkeletonGraphic final : public SkeletonComponent {};

}  // namespace rg::platform
