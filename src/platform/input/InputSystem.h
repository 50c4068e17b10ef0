#pragma once
// Collects pointer and key events (from the window or injected from code) and delivers them at
// the start of the next frame, pointer events to the receivers in priority order. One finger:
// a Down while a finger is already down is ignored, and so is a Drag or Up without a Down.

#include "platform/SceneSystem.h"
#include "platform/input/PointerEvent.h"

#include <functional>
#include <vector>

namespace rg::platform {

class Scene;

class InputSystem final : public SceneSystem {
public:
    explicit InputSystem(Scene& scene);
    ~InputSystem() override;
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;

    // The input system of a scene, when one was made for it.
    static InputSystem* Of(const Scene& scene);

    void InjectPointer(PointerEvent event);
    // Sees every pointer event as it is injected, before the queue; an event it consumes never
    // reaches the receivers. For what runs above a suspended game (a full-screen ad). Null: none.
    void SetInterceptor(PointerReceiver* interceptor) { interceptor_ = interceptor; }
    void InjectKey(KeyEvent event);

    void AddReceiver(PointerReceiver& receiver);
    void RemoveReceiver(PointerReceiver& receiver);
    // Key listeners run in registration order; returns an id for removal.
    int AddKeyListener(std::function<void(const KeyEvent&)> listener);
    void RemoveKeyListener(int id);

    bool PointerIsDown() const { return pointerDown_; }
    Vector2 PointerPosition() const { return pointerPosition_; }

    void BeginFrame() override;
    // Delivers everything queued now (tests use it between frames).
    void Dispatch();

private:
    void Deliver(const PointerEvent& event);

    Scene& scene_;
    std::vector<PointerEvent> pointerQueue_;
    std::vector<PointerEvent> pointerBatch_;      // the events being delivered
    std::vector<PointerReceiver*> receiverOrder_;  // the receivers of the event being delivered
    int dispatchDepth_ = 0;
    int deliverDepth_ = 0;
    std::vector<KeyEvent> keyQueue_;
    std::vector<PointerReceiver*> receivers_;
    PointerReceiver* interceptor_ = nullptr;
    std::vector<std::pair<int, std::function<void(const KeyEvent&)>>> keyListeners_;
    int nextKeyListener_ = 1;
    bool pointerDown_ = false;
    Vector2 pointerPosition_;
};

}  // namespace rg::platform
