#include "platform/Time.h"

#include <algorithm>

namespace rg::platform {

int Time::BeginFrame(double realDelta) {
    realDelta = std::clamp(realDelta, 0.0, kMaxFrameDeltaTime);
    ++frameCount_;
    unscaledDeltaTime_ = realDelta;
    deltaTime_ = realDelta * timeScale_;
    realTime_ += unscaledDeltaTime_;
    gameTime_ += deltaTime_;
    fixedAccumulator_ += deltaTime_;
    int steps = 0;
    // A small tolerance keeps 0.02 s of accumulated float time from missing its step.
    while (fixedAccumulator_ + 1e-9 >= kFixedDeltaTime) {
        fixedAccumulator_ -= kFixedDeltaTime;
        ++steps;
    }
    return steps;
}

}  // namespace rg::platform
