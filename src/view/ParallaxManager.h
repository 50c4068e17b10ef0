#pragma once
// Owns the background's common scroll speed. The train stands still on screen; its travel shows
// as layers (Paralax) scrolling left, each at its own fraction of `currentSpeedMove`. The speed
// ramps up when the ride starts and down (or stops at once) when it stops. The ramps carry no
// tween id and never cancel each other: two ramps running together both write the speed, the
// later one last, and a ramp down still clears `isCanParallax` when it ends.
//
//   ParallaxManager::Instance().StartMove();   // full speed after a 1 s ramp
//   ParallaxManager::Instance().StopMove(2);   // to a halt over 2 s

#include "core/Singleton.h"

namespace rg {

class ParallaxManager : public Singleton<ParallaxManager> {
public:
    static constexpr float kStartRampSeconds = 1;

    // Designer data: the full scroll speed in world units per second.
    float speedMove = 4;
    // Whether the layers move at all, and the scroll speed now (0 when still).
    bool isCanParallax = false;
    float currentSpeedMove = 0;

    // Ramps from the present speed to `speedMove` over 1 s.
    void StartMove();
    // Ramps to `percent` % of `speedMove` over percent / 100 seconds.
    void StartMove(int percent);
    // Stops the layers and zeroes the speed at once.
    void StopMove();
    // Slows the scroll to a stop over `time` seconds; the layers stop moving when it ends.
    void StopMove(float time);

private:
    void RampTo(float speed, float seconds, bool stopWhenDone);
};

}  // namespace rg
