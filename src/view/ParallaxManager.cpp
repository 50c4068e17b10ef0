/*
 * Turns start and timed stop requests into tweens on currentSpeedMove through RampTo.
 * isCanParallax gates the layers separately: starting sets it at once, and a timed stop clears it
 * only on completion, so the layers keep scrolling while they slow down.
 */
#include "view/ParallaxManager.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/tween/TweenManager.h"

namespace rg {

using namespace rg::platform;

void ParallaxManager::StartMove() {
    isCanParallax = true;
    RampTo(speedMove, kStartRampSeconds, false);
}

void ParallaxManager::StartMove(int percent) {
    if (percent < 0) {
        Log::Errorf("ParallaxManager on '{}': StartMove({}) needs a percent of 0 or more; the speed stays {}",
                    gameObject().Name(), percent, currentSpeedMove);
        return;
    }
    isCanParallax = true;
    const float fraction = static_cast<float>(percent) / 100.0f;
    // The fraction serves as both speed factor and duration: StartMove(50) with speedMove 4 ramps
    // to 2 over 0.5 s.
    RampTo(speedMove * fraction, fraction, false);
}

void ParallaxManager::StopMove() {
    isCanParallax = false;
    currentSpeedMove = 0;
}

void ParallaxManager::StopMove(float time) {
    if (!(time >= 0)) {
        Log::Errorf("ParallaxManager on '{}': StopMove({}) needs a time of 0 s or more; stopping at once",
                    gameObject().Name(), time);
        time = 0;
    }
    RampTo(0, time, true);
}

void ParallaxManager::RampTo(float speed, float seconds, bool stopWhenDone) {
    // The callbacks hold a Ref and test it, so they touch no fields once it is empty.
    Ref<ParallaxManager> self(this);
    Tween ramp = scene().tweens().To<float>(
        this, [self] { return self ? self->currentSpeedMove : 0.0f; },
        [self](float v) {
            if (self) self->currentSpeedMove = v;
        },
        speed, seconds);
    if (stopWhenDone) {
        ramp.OnComplete([self] {
            if (self) self->isCanParallax = false;
        });
    }
}

}  // namespace rg
