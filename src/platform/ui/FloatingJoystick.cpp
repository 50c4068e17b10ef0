/*
 * Turns a finger on the touch area into a direction vector, kept in input_. The down places and
 * shows the ring and then runs the same DragTo step as later drags, so the input is current from
 * the first event. The up and a disable both end in Release, which clears the vector again.
 */
#include "platform/ui/FloatingJoystick.h"

#include "platform/GameObject.h"
#include "platform/Log.h"

namespace rg::platform {

void FloatingJoystick::Start() {
    if (!background || !handle) {
        Log::Warningf("FloatingJoystick on '{}' needs a background and a handle; it gives no input without them",
                      gameObject().Name());
    }
    if (hideBackgroundOnRelease) ShowBackground(false);
}

void FloatingJoystick::OnPointerDown(const PointerEventData& data) {
    PlaceBackgroundAt(data.position);
    ShowBackground(true);
    DragTo(data.position);
}

void FloatingJoystick::OnDrag(const PointerEventData& data) { DragTo(data.position); }

void FloatingJoystick::OnPointerUp(const PointerEventData&) { Release(); }

void FloatingJoystick::PlaceBackgroundAt(Vector2 screen) {
    RectTransform* ring = background.Get();
    if (!ring) return;
    // The ring's centre, not its pivot, goes under the finger.
    const Rect r = ring->LocalRect();
    const Affine2D map = ring->LocalToScreen();
    // The screen vector from the pivot to the centre. An unscaled 200 x 200 ring with its pivot at
    // the bottom left gives (100, -100), and subtracting that from the finger yields the pivot's
    // target.
    const Vector2 centerOffset = map.Apply(r.Center()) - map.origin;
    ring->SetScreenPosition(screen - centerOffset);
}

void FloatingJoystick::ShowBackground(bool shown) {
    if (RectTransform* ring = background.Get()) ring->gameObject().SetActive(shown);
}

void FloatingJoystick::DragTo(Vector2 screen) {
    RectTransform* ring = background.Get();
    if (!ring) return;
    const Rect r = ring->LocalRect();
    const Vector2 radius{r.width / 2, r.height / 2};
    if (radius.x <= 0 || radius.y <= 0) return;
    auto local = ring->ScreenToLocal(screen);
    if (!local) return;
    // In ring radii, y up.
    Vector2 v{(local->x - r.Center().x) / radius.x, (local->y - r.Center().y) / radius.y};
    // The unused axis is dropped before the length is measured, so with Horizontal (0.6, 2)
    // becomes (0.6, 0) and is not shortened for its y.
    if (axisOptions == AxisOptions::Horizontal) v.y = 0;
    if (axisOptions == AxisOptions::Vertical) v.x = 0;
    const float magnitude = v.Magnitude();
    if (magnitude <= deadZone) {
        v = {};
    } else if (magnitude > 1) {
        // Keeps the direction and cuts the length to 1: (1.2, 1.6) has length 2 and becomes (0.6,
        // 0.8).
        v = v / magnitude;
    }
    input_ = v;
    if (RectTransform* knob = handle.Get()) {
        knob->SetAnchoredPosition({v.x * radius.x * handleRange, v.y * radius.y * handleRange});
    }
}

void FloatingJoystick::Release() {
    input_ = {};
    if (RectTransform* knob = handle.Get()) knob->SetAnchoredPosition({0, 0});
    if (hideBackgroundOnRelease) ShowBackground(false);
}

}  // namespace rg::platform
