/*
 * Adds to its own stored angle rather than reading the transform back each frame.
 */
#include "view/Rotate.h"

#include "platform/Time.h"
#include "platform/Transform.h"

namespace rg {

void Rotate::Start() { angle = transform().EulerAngles(); }

void Rotate::Update() {
    angle.y += kDegreesPerSecond * time().DeltaTime();
    transform().SetEulerAngles(angle);
}

}  // namespace rg
