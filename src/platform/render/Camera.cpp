/*
 * Picks the scene's main camera, converts between world units and logical pixels, and runs a
 * fading random shake. Both conversions go through ViewCenter and PixelsPerUnit, so they include
 * the shake and stay inverse to each other in x and y. Shake only stores the settings; LateUpdate
 * then changes the offset frame by frame.
 */
#include "platform/render/Camera.h"

#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/render/Screen.h"

#include <cmath>

namespace rg::platform {

Camera* Camera::Main(const Scene& scene) {
    // Called many times a frame: the scene's list settles it unless two cameras compete, when the
    // hierarchy's order decides as below.
    static const std::string kMainTag = "MainCamera";
    Camera* tagged = nullptr;
    Camera* any = nullptr;
    int taggedCount = 0, anyCount = 0;
    for (Camera* c : scene.Listed<Camera>()) {
        if (!Scene::Found(*c) || !c->enabled()) continue;
        if (!any) any = c;
        ++anyCount;
        if (c->CompareTag(kMainTag)) {
            if (!tagged) tagged = c;
            ++taggedCount;
        }
    }
    if (taggedCount == 1) return tagged;
    if (taggedCount == 0 && anyCount <= 1) return any;

    // Reached only with several cameras competing, where the order of this search decides; tagged
    // cameras are tried before the rest.
    auto cameras = scene.FindObjectsOfType<Camera>();
    for (Camera* c : cameras) {
        if (c->CompareTag("MainCamera") && c->enabled()) return c;
    }
    for (Camera* c : cameras) {
        if (c->enabled()) return c;
    }
    return nullptr;
}

float Camera::PixelsPerUnit() const {
    // The floor keeps a zero or negative size from dividing by zero or flipping the view. The
    // default 9.6 gives 1920 / 19.2 = 100 pixels per unit.
    return Screen::kHeight / (2.0f * (orthographicSize > 1e-4f ? orthographicSize : 1e-4f));
}

Vector2 Camera::HalfExtents() const {
    float halfHeight = orthographicSize;
    return {halfHeight * Screen::kWidth / Screen::kHeight, halfHeight};
}

Vector3 Camera::ViewCenter() const { return transform().Position() + shakeOffset_; }

Vector2 Camera::WorldToScreen(Vector3 world) const {
    Vector3 c = ViewCenter();
    float ppu = PixelsPerUnit();
    return {Screen::kWidth / 2 + (world.x - c.x) * ppu, Screen::kHeight / 2 - (world.y - c.y) * ppu};
}

Vector3 Camera::ScreenToWorld(Vector2 screen) const {
    Vector3 c = ViewCenter();
    float ppu = PixelsPerUnit();
    return {c.x + (screen.x - Screen::kWidth / 2) / ppu, c.y - (screen.y - Screen::kHeight / 2) / ppu, 0};
}

void Camera::Shake(float duration, float strength, int vibrato) {
    shakeDuration_ = duration;
    shakeTime_ = 0;
    shakeStrength_ = strength;
    // At least 1, because LateUpdate divides by it.
    shakeVibrato_ = vibrato > 0 ? vibrato : 1;
}

void Camera::LateUpdate() {
    // With no shake running, an offset given through SetShakeOffset is left alone.
    if (shakeDuration_ <= 0) return;
    shakeTime_ += time().DeltaTime();
    if (shakeTime_ >= shakeDuration_) {
        shakeDuration_ = 0;
        shakeOffset_ = {};
        return;
    }
    // A new random offset `vibrato` times a second, fading out over the duration.
    float fade = 1.0f - shakeTime_ / shakeDuration_;
    float period = 1.0f / static_cast<float>(shakeVibrato_ * 2);
    // The remainder drops below the frame's delta in the frame that passes a period's end. With
    // vibrato 10 a period is 0.05 s; frames longer than that pick a new offset each time.
    if (std::fmod(shakeTime_, period) < time().DeltaTime() || shakeOffset_ == Vector3{}) {
        Vector2 p = Random::InsideUnitCircle() * (shakeStrength_ * fade);
        shakeOffset_ = {p.x, p.y, 0};
    }
}

}  // namespace rg::platform
