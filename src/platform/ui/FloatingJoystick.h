#pragma once
// The floating on-screen joystick. It sits on the touch area (an object with a graphic that
// receives touches, transparent is fine); `background` is the ring and `handle` the knob, a child
// of the background anchored at its centre. A finger down on the touch area moves the background
// to the finger and shows it; dragging moves the handle within `handleRange` times the ring's
// radius and sets the input, -1..1 per axis, 0 inside the dead zone; the up resets the input and
// the handle and hides the background when hideBackgroundOnRelease is on.
//
// The game builds on it: the pointer hooks are virtual, and their steps are public
// (PlaceBackgroundAt, DragTo, Release, ShowBackground), so a subclass can place the ring
// elsewhere or feed the drag from a screen point of its own.
//
//   auto& stick = touchArea.AddComponent<FloatingJoystick>();
//   stick.background = &ringRect;
//   stick.handle = &knobRect;
//   ... stick.Horizontal(), stick.Vertical(), stick.HasInput()

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/RectTransform.h"

namespace rg::platform {

class FloatingJoystick : public Component, public IPointerDownHandler, public IDragHandler, public IPointerUpHandler {
public:
    enum class AxisOptions { Both, Horizontal, Vertical };

    Ref<RectTransform> background;
    Ref<RectTransform> handle;
    float handleRange = 1;  // how far the knob travels, in ring radii
    float deadZone = 0;     // input below this magnitude reads as 0
    AxisOptions axisOptions = AxisOptions::Both;
    bool hideBackgroundOnRelease = true;

    float Horizontal() const { return input_.x; }
    float Vertical() const { return input_.y; }
    Vector2 Direction() const { return input_; }
    // True while either value is not 0.
    bool HasInput() const { return input_.x != 0 || input_.y != 0; }

    // Finger down: the ring jumps to the finger, shows, and the touch is handled as a drag.
    void OnPointerDown(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;

    // The drag computation for a finger at `screen` (logical pixels).
    void DragTo(Vector2 screen);
    // Centres the ring on `screen`.
    void PlaceBackgroundAt(Vector2 screen);
    void ShowBackground(bool shown);
    // Input back to 0, knob centred, ring hidden when so configured.
    void Release();

    void Start() override;
    // A joystick switched off mid-press would never hear the up.
    void OnDisable() override { Release(); }

protected:
    Vector2 input_;
};

}  // namespace rg::platform
