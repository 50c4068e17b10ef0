/*
 * Leans the floating ring toward the gun on a press, then hands the finger's point to the drag
 * computation. Real touches work in screen pixels and go through the camera to find the direction,
 * while the custom calls place ring and knob directly in world units. Both ways take their
 * direction from TowardGun.
 */
#include "combat/GameJoystick.h"

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/ui/Graphic.h"

namespace rg {

using platform::Vector2;
using platform::Vector3;

void GameJoystick::Start() {
    // Read before the base class starts, so nothing it does to the ring can change the saved
    // resting place.
    if (platform::RectTransform* ring = background.Get()) originArchorPosition = ring->AnchoredPosition();
    FloatingJoystick::Start();
}

platform::Camera* GameJoystick::ViewCamera() {
    if (!worldCamera) worldCamera = platform::Camera::Main(scene());
    return worldCamera.Get();
}

Vector3 GameJoystick::TowardGun(Vector3 from) const {
    const platform::Transform* target = gun.Get();
    if (!target) return {};
    const Vector3 d = target->Position() - from;
    const float length = d.Magnitude();
    // Dividing by a length near zero would give a useless direction; the zero vector leaves the
    // ring at the point itself.
    return length < 0.00001f ? Vector3{} : d / length;
}

void GameJoystick::OnPointerDown(const platform::PointerEventData& data) {
    ShowBackground(true);
    Vector3 dir;
    if (platform::Camera* cam = ViewCamera()) dir = TowardGun(cam->ScreenToWorld(data.position));
    // The screen's y runs down, the world's up.
    PlaceBackgroundAt(data.position + Vector2{dir.x, -dir.y} * backgroundOffset);
    // Runs after the ring has moved: with dir (0, 1) the ring sits 300 pixels above the finger, so
    // the knob is pulled downward.
    DragTo(data.position);
}

void GameJoystick::OnPointerUp(const platform::PointerEventData& data) {
    FloatingJoystick::OnPointerUp(data);
    if (platform::RectTransform* ring = background.Get()) ring->SetAnchoredPosition(originArchorPosition);
    ShowBackground(false);
}

void GameJoystick::OnPointerDownCustom(Vector2 handlePos) {
    ShowBackground(true);
    // World units: the ring sits one unit from the hand toward the gun.
    const Vector3 at{handlePos.x, handlePos.y, 0};
    const Vector3 dir = TowardGun(at);
    if (platform::RectTransform* ring = background.Get()) ring->SetWorldPosition({at.x + dir.x, at.y + dir.y, 0});
    if (platform::RectTransform* knob = handle.Get()) knob->SetWorldPosition(at);
}

void GameJoystick::OnPointerUpCustom() { ShowBackground(false); }

void GameJoystick::SetStateClick(bool state) {
    auto allow = [state](platform::GameObject& go) {
        if (auto* graphic = go.GetComponent<platform::Graphic>()) graphic->raycastTarget = state;
    };
    if (platform::RectTransform* ring = background.Get()) allow(ring->gameObject());
    if (platform::RectTransform* knob = handle.Get()) allow(knob->gameObject());
    allow(gameObject());
}

}  // namespace rg
