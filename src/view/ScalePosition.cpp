/*
 * Scales about the coordinate origin, so an object at 0 stays put; z is flattened even at factor
 * 1.
 */
#include "view/ScalePosition.h"

#include "view/ScaleCamera.h"

#include "platform/Transform.h"

namespace rg {

void ScalePosition::Start() {
    const float scale = ScaleCamera::Instance().Scale();
    platform::Vector3 p = transform().Position();
    if (isScaleX) p.x *= scale;
    if (isScaleY) p.y *= scale;
    p.z = 0;
    transform().SetPosition(p);
}

}  // namespace rg
