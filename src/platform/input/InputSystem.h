#pragma once
// Collects pointer and key events (from the window or injected from code) and delivers them at
// the start of the next frame, pointer events to the receivers in priority order. One finger:
// a Down while a finger is already down is ignored, and so is a Drag or Up without a Down.
// Gamepad events go to their listeners at once, since a full-screen ad stops the frames while
// the pad must still close it. An observer sees what comes in from outside (a replay records it);
// what a listener or receiver injects in answer (Escape tapping the pause button) follows from
// the event it answers and is not observed.

#include "platform/SceneSystem.h"
#include "platform/input/GamepadEvent.h"
#include "platform/input/PointerEvent.h"

#include <functional>
#include <vector>

namespace rg::platform {

class Scene;

class InputObserver {
public:
    virtual ~InputObserver() = default;
    virtual void OnPointerInjected(const PointerEvent& event) = 0;
    virtual void OnKeyInjected(const KeyEvent& event) = 0;
    virtual void OnGamepadInjected(const GamepadEvent& event) = 0;
};

class InputSystem final : public SceneSystem {
public:
    explicit InputSystem(Scene& scene);
    ~InputSystem() override;
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;

    // The input system of a scene, when one was made for it.
    static InputSystem* Of(const Scene& scene);

    void InjectPointer(PointerEvent event);
    // Sees every pointer and key event as it is injected, before the queue; an event it consumes
    // never reaches the receivers or listeners. For what runs above a suspended game (a
    // full-screen ad). Null: none.
    void SetInterceptor(PointerReceiver* interceptor) { interceptor_ = interceptor; }
    void InjectKey(KeyEvent event);
    void InjectGamepad(const GamepadEvent& event);
    // Null: none.
    void SetObserver(InputObserver* observer) { observer_ = observer; }

    void AddReceiver(PointerReceiver& receiver);
    void RemoveReceiver(PointerReceiver& receiver);
    // Key listeners run in registration order; returns an id for removal.
    int AddKeyListener(std::function<void(const KeyEvent&)> listener);
    void RemoveKeyListener(int id);
    int AddGamepadListener(std::function<void(const GamepadEvent&)> listener);
    void RemoveGamepadListener(int id);

    bool PointerIsDown() const { return pointerDown_; }
    Vector2 PointerPosition() const { return pointerPosition_; }

    // Injections made while one lives follow from inputs already taken in (a gamepad's stick held
    // still) and are not observed, like a listener's answers.
    class Answering {
    public:
        explicit Answering(InputSystem& input) : input_(input) { ++input_.dispatching_; }
        ~Answering() { --input_.dispatching_; }
        Answering(const Answering&) = delete;
        Answering& operator=(const Answering&) = delete;

    private:
        InputSystem& input_;
    };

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
    InputObserver* observer_ = nullptr;
    int dispatching_ = 0;  // depth of deliveries running: what they inject answers them
    std::vector<std::pair<int, std::function<void(const GamepadEvent&)>>> gamepadListeners_;
    std::vector<std::pair<int, std::function<void(const KeyEvent&)>>> keyListeners_;
    int nextKeyListener_ = 1;
    bool pointerDown_ = false;
    Vector2 pointerPosition_;
};

}  // namespace rg::platform
