#pragma once
// The orthographic camera: `orthographicSize` is half the visible height in world units; the
// logical screen (1080 x 1920) shows the world around the camera's position. World y points up,
// screen y points down. A shake offsets the view without moving the transform.

#include "platform/Component.h"
#include "platform/Math.h"

namespace rg::platform {

class Scene;

class Camera : public Component {
public:
    float orthographicSize = 9.6f;
    Color backgroundColor = Color::Hex(0x7EC8E3);

    using ListedKind = Camera;

    // The scene's main camera: the first active camera tagged "MainCamera", else the first one.
    static Camera* Main(const Scene& scene);

    float PixelsPerUnit() const;
    Vector2 WorldToScreen(Vector3 world) const;
    Vector3 ScreenToWorld(Vector2 screen) const;
    // Half the visible width and height in world units.
    Vector2 HalfExtents() const;

    // The shake's current offset (world units), applied to the view only.
    Vector3 ShakeOffset() const { return shakeOffset_; }
    void SetShakeOffset(Vector3 offset) { shakeOffset_ = offset; }
    // Shakes the view for `duration` seconds of game time with `strength` world units, fading.
    void Shake(float duration, float strength, int vibrato = 10);

    void LateUpdate() override;

private:
    Vector3 ViewCenter() const;

    Vector3 shakeOffset_;
    float shakeTime_ = 0;
    float shakeDuration_ = 0;
    float shakeStrength_ = 0;
    int shakeVibrato_ = 10;
};

}  // namespace rg::platform
