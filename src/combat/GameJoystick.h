#pragma once
// The game's floating joystick: a finger down places the ring 300 logical pixels from the finger
// toward the gun, so the knob starts pulled away from the gun and the gun turns toward the
// finger's side at once; the ring goes back to its resting place and hides on release. The
// tutorial drives it with a hand of its own (the *Custom operations) and blocks the player's
// touches meanwhile with SetStateClick(false).

#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/Transform.h"
#include "platform/render/Camera.h"
#include "platform/ui/FloatingJoystick.h"

namespace rg {

// The joystick's touch area: this size, bottom-centred on the in-level screen, in canvas units.
inline constexpr platform::Vector2 kJoystickZoneSize{1080, 760};

class GameJoystick : public platform::FloatingJoystick {
public:
    // What the ring leans toward: the gun. Without it the ring sits under the finger.
    platform::Ref<platform::Transform> gun;
    // The scene's main camera when unset.
    platform::Ref<platform::Camera> worldCamera;
    // Logical pixels from the finger to the ring's centre.
    float backgroundOffset = 300;

    // The ring's anchored position when the joystick started.
    platform::Vector2 originArchorPosition;

    void Start() override;
    void OnPointerDown(const platform::PointerEventData& data) override;
    void OnPointerUp(const platform::PointerEventData& data) override;

    // Shows the knob at `handlePos` (a world point) and the ring one world unit from it toward
    // the gun.
    void OnPointerDownCustom(platform::Vector2 handlePos);
    void OnPointerUpCustom();
    // The ring, the knob and the touch area receive touches only when `state` is true.
    void SetStateClick(bool state);
    // The drag computation for a screen point of the caller's.
    void OnDragCustom(platform::Vector2 screenPoint) { DragTo(screenPoint); }

private:
    platform::Camera* ViewCamera();
    // Unit direction (3D) from `from` to the gun; zero without a gun or on top of it.
    platform::Vector3 TowardGun(platform::Vector3 from) const;
};

}  // namespace rg
