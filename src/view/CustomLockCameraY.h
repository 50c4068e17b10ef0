#pragma once
// Holds the camera at a fixed height: after everything else has moved the camera this frame
// (LateUpdate), its world y becomes `m_YPosition`; x and z stay as they are. Put it on the
// camera's object. The shake moves the view, not the transform, so it still shows.

#include "platform/Component.h"

namespace rg {

class CustomLockCameraY final : public platform::Component {
public:
    // Designer data: the camera's height in world units.
    float m_YPosition = 10;

    void Start() override { Lock(); }
    void LateUpdate() override { Lock(); }

private:
    void Lock();
};

}  // namespace rg
