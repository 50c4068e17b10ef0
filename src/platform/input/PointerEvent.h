#pragma once
// One finger's press, drag or release in logical screen pixels, from the mouse, a touchscreen
// or code (tests and the bot inject the same events).

#include "platform/Math.h"

namespace rg::platform {

enum class PointerPhase { Down, Drag, Up };

struct PointerEvent {
    PointerPhase phase = PointerPhase::Down;
    Vector2 position;  // logical pixels, y down
};

enum class Key { Unknown, Escape, F11, F12, Enter, M, Space };

struct KeyEvent {
    Key key = Key::Unknown;
    bool down = true;
    bool alt = false;
};

// Receives pointer events in order; returns true when it consumed the event, which then goes to
// no later receiver. The UI's event system is the first receiver.
class PointerReceiver {
public:
    virtual ~PointerReceiver() = default;
    virtual int PointerPriority() const { return 0; }  // lower receives first
    virtual bool OnPointer(const PointerEvent& event) = 0;
    // As an interceptor, it also sees keys as they are injected; true consumes one.
    virtual bool OnKey(const KeyEvent&) { return false; }
};

}  // namespace rg::platform
