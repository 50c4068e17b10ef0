/*
 * Skips the write when the height already matches, and otherwise replaces only the y.
 */
#include "view/CustomLockCameraY.h"

#include "platform/Transform.h"

namespace rg {

void CustomLockCameraY::Lock() {
    platform::Vector3 p = transform().Position();
    if (p.y == m_YPosition) return;
    p.y = m_YPosition;
    transform().SetPosition(p);
}

}  // namespace rg
