#pragma once
// What the UI event system tells a component about the finger, and the interfaces a component
// implements to hear it. The event system delivers each event to the nearest component on the
// touched object or its ancestors that implements the matching interface:
//
//   class Knob : public Component, public IPointerDownHandler, public IDragHandler { ... };
//
// The down goes to the topmost touchable graphic's nearest IPointerDownHandler; drags and the up
// go to the handlers found from the object that got the down, wherever the finger is by then;
// the click fires on the up when the finger is released over the same click handler.

#include "platform/Math.h"

namespace rg::platform {

class GameObject;

struct PointerEventData {
    Vector2 position;       // logical screen pixels, y down
    Vector2 pressPosition;  // where the finger went down
    Vector2 delta;          // since the previous event of this press
    GameObject* pressTarget = nullptr;  // the object whose graphic got the down
    GameObject* hitObject = nullptr;    // under the finger on a press or release; null on a drag
    bool dragging = false;  // the finger moved past the drag threshold during this press
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& data) = 0;
};

class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& data) = 0;
};

class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& data) = 0;
};

// Once the finger has moved past the event system's drag threshold.
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData& data) = 0;
};

class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(const PointerEventData& data) = 0;
};

class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(const PointerEventData& data) = 0;
};

}  // namespace rg::platform
