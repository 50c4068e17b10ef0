/*
 * Pushes a station's three reference points outward once at start, scaling each x about zero while
 * y stays.
 */
#include "level/StationPoint.h"

#include "view/ScaleCamera.h"

#include "platform/GameObject.h"
#include "platform/Log.h"

namespace rg {

using platform::Log;

// A scaler of 0.8 gives 1.25, so a point at x -10 moves to -12.5. Zero or negative gives 1, which
// also avoids dividing by zero.
float StationPoint::SpreadFactor(float scaler) { return scaler > 0 && scaler < 1 ? 1.0f / scaler : 1.0f; }

void StationPoint::Start() {
    ScaleCamera::Instance();
    const float f = SpreadFactor(ScaleCamera::Scaler);
    const auto spread = [&](platform::Ref<platform::Transform>& point, const char* field) {
        platform::Transform* t = point.Get();
        if (!t) {
            Log::Errorf("StationPoint '{}': {} is not set", gameObject().Name(), field);
            return;
        }
        const platform::Vector3 p = t->Position();
        t->SetPosition({p.x * f, p.y, 0});
    };
    spread(beforeBarierPoint, "beforeBarierPoint");
    spread(endPoint, "endPoint");
    spread(startPoint, "startPoint");
}

}  // namespace rg
