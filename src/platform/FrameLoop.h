#pragma once
// Drives a scene frame after frame. Headless, every frame is 1/120 s of the loop's clock and the
// loop runs as fast as the machine allows, so a run is deterministic for a given seed. With a
// window, frames follow the wall clock, sped up by `speed` (split into frames of at most 1/60 s
// so a fast clock still steps the game finely).

#include <chrono>
#include <functional>
#include <optional>

namespace rg::platform {

class Scene;

struct FrameLoopSettings {
    bool headless = true;
    double speed = 1.0;
    // Stop after this many seconds of the loop's clock; negative runs until quit.
    double seconds = -1;
};

class FrameLoop {
public:
    static constexpr double kHeadlessStep = 1.0 / 120.0;

    FrameLoop(Scene& scene, FrameLoopSettings settings);

    // Runs until RequestQuit, a quit signal, or the time limit. `afterFrame` runs after every
    // frame with the loop's clock (tick the store, take screenshots, ...).
    void Run(const std::function<void(double clock)>& afterFrame = {});
    void RequestQuit() { quit_ = true; }
    bool QuitRequested() const { return quit_; }

    // Seconds of the loop's clock (real time as the game sees it, sped up by `speed`).
    double Clock() const { return clock_; }
    long long Frames() const { return frames_; }

    // One frame of `clockDelta` seconds.
    void Step(double clockDelta);
    // Runs each frame through `stepper` instead of Scene::Frame (a full-screen ad suspends the
    // scene's frames while it is up). Null goes back to Scene::Frame.
    void SetStepper(std::function<void(double clockDelta)> stepper) { stepper_ = std::move(stepper); }
    // Takes each frame's step from `source` instead of the clock (a replay); the run ends when it
    // gives nothing. With a window the frames still keep to the wall clock, sped up by `speed`.
    void SetStepSource(std::function<std::optional<double>()> source) { source_ = std::move(source); }

private:
    Scene& scene_;
    FrameLoopSettings settings_;
    std::function<void(double)> stepper_;
    std::function<std::optional<double>()> source_;
    double clock_ = 0;
    long long frames_ = 0;
    bool quit_ = false;
};

}  // namespace rg::platform
