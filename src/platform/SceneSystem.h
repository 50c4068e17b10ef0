#pragma once
// An engine service the scene drives at fixed points of its frame (input, physics, rendering).

namespace rg::platform {

class SceneSystem {
public:
    virtual ~SceneSystem() = default;
    // Start of the frame, before any fixed step: input events.
    virtual void BeginFrame() {}
    // Each fixed step, after FixedUpdate: physics and its trigger callbacks.
    virtual void FixedStep() {}
    // End of the frame, after deferred destroys: rendering.
    virtual void EndFrame() {}
};

}  // namespace rg::platform
