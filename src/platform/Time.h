#pragma once
// The scene's clocks: game time (scaled by the time scale), real time (unscaled), the fixed step
// owed by game time, the frame count and the target frame rate. The frame loop advances it.

#include <cstdint>

namespace rg::platform {

class Time {
public:
    static constexpr double kFixedDeltaTime = 0.02;
    // A frame's real time is clamped so a stall does not fire a burst of steps and timers.
    static constexpr double kMaxFrameDeltaTime = 0.1;

    // Seconds of game time at the start of this frame.
    double GameTime() const { return gameTime_; }
    // Seconds of real time at the start of this frame, since the clock began.
    double RealTime() const { return realTime_; }
    float DeltaTime() const { return static_cast<float>(deltaTime_); }
    float UnscaledDeltaTime() const { return static_cast<float>(unscaledDeltaTime_); }
    static constexpr float FixedDeltaTime() { return static_cast<float>(kFixedDeltaTime); }

    float TimeScale() const { return timeScale_; }
    // Takes effect from the next frame; the current frame keeps the delta it started with.
    void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }

    std::int64_t FrameCount() const { return frameCount_; }
    std::int64_t FixedStepCount() const { return fixedStepCount_; }

    int TargetFrameRate() const { return targetFrameRate_; }
    void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }

    // Engine side: start a frame that took `realDelta` seconds; returns the fixed steps owed.
    int BeginFrame(double realDelta);
    void CountFixedStep() { ++fixedStepCount_; }

private:
    double gameTime_ = 0;
    double realTime_ = 0;
    double deltaTime_ = 0;
    double unscaledDeltaTime_ = 0;
    double fixedAccumulator_ = 0;
    float timeScale_ = 1;
    std::int64_t frameCount_ = 0;
    std::int64_t fixedStepCount_ = 0;
    int targetFrameRate_ = 60;
};

}  // namespace rg::platform
