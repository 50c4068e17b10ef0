#pragma once
// A skeleton on a world object (the train, the gun, the enemies, the bosses). All of its
// behaviour is SkeletonComponent's; the type tells world skeletons from UI ones.

#include "platform/anim/SkeletonComponent.h"

namespace rg::platform {

class SkeletonAnimation final : public SkeletonComponent {};

}  // namespace rg::platform
