#pragma once
// Fits the view to the screen once, when the scene loads, and shakes the camera on heavy hits.
// The layout is made for a 16:9 reference aspect; `Scaler` (reference aspect over the screen's)
// and `Scale` (above 1 only on screens wider than the reference) are published for the world
// objects that spread out on wide screens, the canvases follow the screen's width or height, and
// the orthographic size can keep the reference's visible width. The game's screen is the logical
// 1080 x 1920, so in play Scale is 1 and the canvases follow the width.
//
//   ScaleCamera::Instance();                     // fits the view on first use
//   float spread = ScaleCamera::Instance().Scale();
//   ScaleCamera::Instance().ShakeCamera(5);      // five shakes in a row

#include "core/Singleton.h"

#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/render/Camera.h"
#include "platform/tween/TweenHandle.h"

namespace rg {

class ScaleCamera : public Singleton<ScaleCamera> {
public:
    static constexpr float kReferenceAspect = 1.7777778f;
    static constexpr std::size_t kShakesAtOnce = 2;

    platform::Ref<platform::Camera> mainCamera;
    // Designer data.
    float originOrthor = 9.6f;
    bool canChangeOrthographicSize = false;
    float punchDur = 0.3f;
    int vibrato = 10;
    platform::Vector3 strength{0.25f, 0.25f, 0};

    float originScaler = kReferenceAspect;
    float newScaler = kReferenceAspect;
    // Reference aspect over the screen's aspect, shared by the whole program.
    inline static float Scaler = 1.0f;

    // 1 / Scaler on screens wider than the reference, otherwise 1.
    static float Scale() { return Scaler < 1.0f ? 1.0f / Scaler : 1.0f; }

    // Measures a screen of `screenPixels` and sets the factors, the camera's size and the match
    // weight of every active canvas scaler. Creation does it with the logical screen.
    void FitToScreen(platform::Vector2 screenPixels);

    // Shakes the view `loop` times in a row (0 counts as once).
    void ShakeCamera(int loop);

    // Room for the shakes' waypoints: a boss's entrance shake may still run when its first
    // strike shakes the view again.
    void PrepareAhead() override;

protected:
    void OnAwake() override;

private:
    platform::Tween shake_;
};

}  // namespace rg
