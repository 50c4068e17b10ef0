/*
 * Queues pointer and key events as they are injected and hands them out in BeginFrame, pointers
 * before keys, while gamepad events reach their listeners inside the inject call. Callbacks may
 * inject, register, remove or dispatch again, so the loops walk copies or swapped-out batches. A
 * depth counter, raised during deliveries, tells answers from outside input.
 */
#include "platform/input/InputSystem.h"

#include "platform/Scene.h"
#include "platform/SmallSort.h"

#include <algorithm>

namespace rg::platform {

InputSystem::InputSystem(Scene& scene) : scene_(scene) { scene_.AddSystem(*this); }

InputSystem::~InputSystem() { scene_.RemoveSystem(*this); }

InputSystem* InputSystem::Of(const Scene& scene) { return scene.GetSystem<InputSystem>(); }

void InputSystem::InjectPointer(PointerEvent event) {
    // The observer comes before the interceptor, so it also sees events the interceptor consumes.
    if (observer_ && dispatching_ == 0) observer_->OnPointerInjected(event);
    if (interceptor_ && interceptor_->OnPointer(event)) return;
    pointerQueue_.push_back(event);
}

void InputSystem::InjectKey(KeyEvent event) {
    if (observer_ && dispatching_ == 0) observer_->OnKeyInjected(event);
    if (interceptor_ && interceptor_->OnKey(event)) return;
    keyQueue_.push_back(event);
}

void InputSystem::InjectGamepad(const GamepadEvent& event) {
    if (observer_ && dispatching_ == 0) observer_->OnGamepadInjected(event);
    ++dispatching_;
    // A copy, so changes a listener makes to the list count from the next event.
    auto listeners = gamepadListeners_;
    for (auto& [id, listener] : listeners) listener(event);
    --dispatching_;
}

int InputSystem::AddGamepadListener(std::function<void(const GamepadEvent&)> listener) {
    // Key and gamepad listeners draw ids from one counter, so no id is in both lists.
    gamepadListeners_.emplace_back(nextKeyListener_, std::move(listener));
    return nextKeyListener_++;
}

void InputSystem::RemoveGamepadListener(int id) {
    std::erase_if(gamepadListeners_, [id](const auto& entry) { return entry.first == id; });
}

void InputSystem::AddReceiver(PointerReceiver& receiver) {
    if (std::find(receivers_.begin(), receivers_.end(), &receiver) == receivers_.end()) {
        receivers_.push_back(&receiver);
    }
}

void InputSystem::RemoveReceiver(PointerReceiver& receiver) { std::erase(receivers_, &receiver); }

int InputSystem::AddKeyListener(std::function<void(const KeyEvent&)> listener) {
    keyListeners_.emplace_back(nextKeyListener_, std::move(listener));
    return nextKeyListener_++;
}

void InputSystem::RemoveKeyListener(int id) {
    std::erase_if(keyListeners_, [id](const auto& entry) { return entry.first == id; });
}

void InputSystem::BeginFrame() { Dispatch(); }

void InputSystem::Dispatch() {
    ++dispatching_;
    // The batch's buffer is kept between frames; a receiver dispatching again gets its own.
    std::vector<PointerEvent> nested;
    // A nested dispatch must not clear the batch the outer loop is still walking.
    std::vector<PointerEvent>& pointers = dispatchDepth_ > 0 ? nested : pointerBatch_;
    pointers.clear();
    // Pointer events injected from here on land in the emptied queue and wait for the next
    // dispatch.
    pointers.swap(pointerQueue_);
    ++dispatchDepth_;
    for (const PointerEvent& e : pointers) Deliver(e);
    --dispatchDepth_;
    pointers.clear();
    // Taken after the pointers went out, so a key injected by a receiver is still delivered in
    // this dispatch.
    auto keys = std::move(keyQueue_);
    keyQueue_.clear();
    for (const KeyEvent& k : keys) {
        auto listeners = keyListeners_;  // a listener may add or remove listeners
        for (auto& [id, listener] : listeners) listener(k);
    }
    --dispatching_;
}

void InputSystem::Deliver(const PointerEvent& event) {
    switch (event.phase) {
        case PointerPhase::Down:
            // Down, Down, Up reaches the receivers as one press: the second Down stops here.
            if (pointerDown_) return;
            pointerDown_ = true;
            break;
        case PointerPhase::Drag:
            if (!pointerDown_) return;
            break;
        case PointerPhase::Up:
            if (!pointerDown_) return;
            pointerDown_ = false;
            break;
    }
    pointerPosition_ = event.position;
    // Kept between events; a receiver's own delivery (nested) gets its own copy.
    std::vector<PointerReceiver*> nested;
    std::vector<PointerReceiver*>& receivers = deliverDepth_ > 0 ? nested : receiverOrder_;
    receivers.assign(receivers_.begin(), receivers_.end());
    // Lowers the depth on every way out of the function.
    struct Depth {
        int& depth;
        ~Depth() { --depth; }
    } depth{++deliverDepth_};
    // Priorities are asked anew for each event; receivers_ itself keeps its registration order.
    SmallStableSort(receivers.begin(), receivers.end(), [](PointerReceiver* a, PointerReceiver* b) {
        return a->PointerPriority() < b->PointerPriority();
    });
    for (PointerReceiver* r : receivers) {
        // An earlier receiver may have removed this one, perhaps while destroying it, so the
        // pointer is looked up before it is used.
        if (std::find(receivers_.begin(), receivers_.end(), r) == receivers_.end()) continue;
        if (r->OnPointer(event)) break;
    }
}

}  // namespace rg::platform
