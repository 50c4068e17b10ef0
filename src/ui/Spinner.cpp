#include "ui/Spinner.h"

#include "platform/Time.h"
#include "platform/Transform.h"

#include <cmath>

namespace rg {

void Spinner::Update() {
    platform::Vector3 angles = transform().LocalEulerAngles();
    // Local y points up, so clockwise is a falling angle; wrapped to keep the float precise.
    angles.z = std::fmod(angles.z - degreesPerSecond * time().UnscaledDeltaTime(), 360.0f);
    transform().SetLocalEulerAngles(angles);
}

}  // namespace rg
