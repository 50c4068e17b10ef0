#include "view/ScaleCamera.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/render/Screen.h"
#include "platform/tween/Interpolation.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/CanvasScaler.h"

namespace rg {

using namespace rg::platform;

void ScaleCamera::OnAwake() {
    mainCamera = Camera::Main(scene());
    originScaler = kReferenceAspect;
    FitToScreen(Screen::Size());
}

void ScaleCamera::FitToScreen(Vector2 screenPixels) {
    if (!(screenPixels.x > 0) || !(screenPixels.y > 0)) {
        Log::Errorf("ScaleCamera on '{}': the screen {}x{} must have a positive size; the view keeps "
                    "Scaler = {}",
                    gameObject().Name(), screenPixels.x, screenPixels.y, Scaler);
        return;
    }
    newScaler = screenPixels.x / screenPixels.y;
    Scaler = originScaler / newScaler;
    if (canChangeOrthographicSize) {
        if (Camera* camera = mainCamera.Get()) {
            camera->orthographicSize = Scaler * originOrthor;
        } else {
            Log::Warningf("ScaleCamera on '{}': no main camera, so the orthographic size stays as it is",
                          gameObject().Name());
        }
    }
    // Narrower than the reference: keep the width in view; otherwise the height.
    const float match = newScaler < originScaler ? 0.0f : 1.0f;
    for (CanvasScaler* canvasScaler : scene().FindObjectsOfType<CanvasScaler>()) {
        canvasScaler->matchWidthOrHeight = match;
    }
    Log::Warningf("Scaler = {}", Scaler);
}

void ScaleCamera::PrepareAhead() {
    scene().tweens().ReserveShakes(kShakesAtOnce, static_cast<std::size_t>(Interpolation::Legs(vibrato, punchDur)));
}

void ScaleCamera::ShakeCamera(int loop) {
    TweenManager& tweens = scene().tweens();
    if (Camera* camera = GetComponent<Camera>()) {
        // On the camera itself the shake moves the view, not the transform, so the camera's
        // fixed height does not fight it. Every shake swings around the rest offset, so two
        // overlapping shakes still come to rest at zero.
        Ref<Camera> target(camera);
        shake_ = tweens
                     .Shake(
                         camera, [] { return Vector3{}; },
                         [target](Vector3 offset) {
                             if (Camera* c = target.Get()) c->SetShakeOffset(offset);
                         },
                         punchDur, strength, vibrato, 90, false, true)
                     .SetEase(Ease::Linear)
                     .SetLoops(loop, LoopType::Restart);
        return;
    }
    // A shake still running would leave its offset behind as the next one's rest position.
    shake_.Complete();
    Transform& moved = transform();
    shake_ = tweens
                 .Shake(
                     &moved, [&moved] { return moved.LocalPosition(); },
                     [&moved](Vector3 p) { moved.SetLocalPosition(p); }, punchDur, strength, vibrato, 90,
                     false, true)
                 .SetEase(Ease::Linear)
                 .SetLoops(loop, LoopType::Restart);
}

}  // namespace rg
