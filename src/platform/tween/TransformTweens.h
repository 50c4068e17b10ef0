/*
 * Builds tweens on a Transform by wrapping pairs of its accessors in lambdas and handing them to
 * the manager's To, Jump, Punch or Shake. The functions keep no state; what runs afterwards lives
 * in the manager, and the caller gets its chainable Tween back. Variants for a single axis tween a
 * float and merge it into a vector read afresh at every write, so the other components stay with
 * whatever else drives them. World or local space is settled by which accessor pair the lambdas
 * call.
 */
#pragma once
// Tweens of a Transform's position, scale and rotation, targeting the transform, so destroying
// its object (or killing the target) stops them. The tween manager checks the target before
// every step, which makes capturing the transform by reference safe.

#include "platform/Transform.h"
#include "platform/tween/TweenManager.h"

namespace rg::platform::tweens {

// Writes all three world components, so when a DOMoveX or DOMoveY runs on the same transform, the
// one stepped later in the frame wins on the shared axis.
inline Tween DOMove(TweenManager& m, Transform& t, Vector3 end, float duration) {
    return m.To<Vector3>(&t, [&t] { return t.Position(); }, [&t](Vector3 v) { t.SetPosition(v); },
                         end, duration);
}

inline Tween DOMoveX(TweenManager& m, Transform& t, float x, float duration) {
    return m.To<float>(
        &t, [&t] { return t.Position().x; },
        [&t](float v) {
            // Read at each write rather than captured at creation, so a DOMoveY can run alongside:
            // at (1, 5, 0), writing x = 2 gives (2, 5, 0) with the y of that moment.
            Vector3 p = t.Position();
            t.SetPosition({v, p.y, p.z});
        },
        x, duration);
}

inline Tween DOMoveY(TweenManager& m, Transform& t, float y, float duration) {
    return m.To<float>(
        &t, [&t] { return t.Position().y; },
        [&t](float v) {
            Vector3 p = t.Position();
            t.SetPosition({p.x, v, p.z});
        },
        y, duration);
}

inline Tween DOLocalMove(TweenManager& m, Transform& t, Vector3 end, float duration) {
    return m.To<Vector3>(&t, [&t] { return t.LocalPosition(); },
                         [&t](Vector3 v) { t.SetLocalPosition(v); }, end, duration);
}

inline Tween DOLocalMoveX(TweenManager& m, Transform& t, float x, float duration) {
    return m.To<float>(
        &t, [&t] { return t.LocalPosition().x; },
        [&t](float v) {
            // The end x is relative to the parent, so the tween follows a parent that moves
            // meanwhile.
            Vector3 p = t.LocalPosition();
            t.SetLocalPosition({v, p.y, p.z});
        },
        x, duration);
}

inline Tween DOLocalMoveY(TweenManager& m, Transform& t, float y, float duration) {
    return m.To<float>(
        &t, [&t] { return t.LocalPosition().y; },
        [&t](float v) {
            Vector3 p = t.LocalPosition();
            t.SetLocalPosition({p.x, v, p.z});
        },
        y, duration);
}

inline Tween DOScale(TweenManager& m, Transform& t, Vector3 end, float duration) {
    return m.To<Vector3>(&t, [&t] { return t.LocalScale(); }, [&t](Vector3 v) { t.SetLocalScale(v); },
                         end, duration);
}

// One factor for all axes: 2 becomes {2, 2, 2}, so an uneven start scale ends uniform.
inline Tween DOScale(TweenManager& m, Transform& t, float end, float duration) {
    return DOScale(m, t, Vector3{end, end, end}, duration);
}

// Turns around z to `degrees` (local rotation).
inline Tween DORotateZ(TweenManager& m, Transform& t, float degrees, float duration) {
    return m.To<float>(
        &t, [&t] { return t.LocalEulerAngles().z; },
        [&t](float v) {
            // The manager sees a plain float and heads for the number given, not for the nearest
            // equal angle: a start read as 350 with an end of 10 is a change of -340.
            Vector3 e = t.LocalEulerAngles();
            t.SetLocalEulerAngles({e.x, e.y, v});
        },
        degrees, duration);
}

// Jump raises a jumps value below 1 to 1 and replaces a power that is not finite with 0, warning
// each time.
inline Tween DOJump(TweenManager& m, Transform& t, Vector3 end, float power, int jumps, float duration) {
    return m.Jump(&t, [&t] { return t.Position(); }, [&t](Vector3 v) { t.SetPosition(v); }, end, power,
                  jumps, duration);
}

inline Tween DOPunchScale(TweenManager& m, Transform& t, Vector3 punch, float duration, int vibrato = 10,
                          float elasticity = 1) {
    return m.Punch(&t, [&t] { return t.LocalScale(); }, [&t](Vector3 v) { t.SetLocalScale(v); }, punch,
                   duration, vibrato, elasticity);
}

inline Tween DOPunchPosition(TweenManager& m, Transform& t, Vector3 punch, float duration,
                             int vibrato = 10, float elasticity = 1) {
    return m.Punch(&t, [&t] { return t.LocalPosition(); }, [&t](Vector3 v) { t.SetLocalPosition(v); },
                   punch, duration, vibrato, elasticity);
}

// The single float strength selects the Shake overload that spreads it over x and y only: 1
// becomes {1, 1, 0}.
inline Tween DOShakePosition(TweenManager& m, Transform& t, float duration, float strength = 1,
                             int vibrato = 10, float randomness = 90, bool snapping = false,
                             bool fadeOut = true) {
    return m.Shake(&t, [&t] { return t.LocalPosition(); }, [&t](Vector3 v) { t.SetLocalPosition(v); },
                   duration, strength, vibrato, randomness, snapping, fadeOut);
}

}  // namespace rg::platform::tweens
