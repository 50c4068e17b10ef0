#pragma once
// Easing curves: how a tween's progress in time (0 to 1) maps to its progress in value. Pure
// functions of one number, so they are tested and reused apart from the tween manager.

#include <cmath>
#include <cstdint>
#include <numbers>
#include <string_view>

namespace rg::platform {

enum class Ease : std::uint8_t {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InBack,
    OutBack,
    InCirc,
    OutCubic,
    OutBounce,
    OutQuad,
};

// The ease a tween has until one is set.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

namespace easing {

inline constexpr float kHalfPi = std::numbers::pi_v<float> / 2;
// How far the back eases swing past their ends (about 10 %).
inline constexpr float kBackOvershoot = 1.70158f;

constexpr float Linear(float t) { return t; }
inline float InSine(float t) { return 1.0f - std::cos(t * kHalfPi); }
inline float OutSine(float t) { return std::sin(t * kHalfPi); }
inline float InOutSine(float t) { return -(std::cos(std::numbers::pi_v<float> * t) - 1.0f) / 2.0f; }
constexpr float InBack(float t) {
    return (kBackOvershoot + 1.0f) * t * t * t - kBackOvershoot * t * t;
}
constexpr float OutBack(float t) {
    const float u = t - 1.0f;
    return 1.0f + (kBackOvershoot + 1.0f) * u * u * u + kBackOvershoot * u * u;
}
inline float InCirc(float t) { return 1.0f - std::sqrt(1.0f - t * t); }
constexpr float OutCubic(float t) {
    const float u = 1.0f - t;
    return 1.0f - u * u * u;
}
constexpr float OutBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}
constexpr float OutQuad(float t) { return t * (2.0f - t); }

}  // namespace easing

// Eased progress at `t`. Exactly 0 at or below 0 and exactly 1 at or above 1, so a tween always
// lands on its end values whatever rounding the curve has.
inline float EaseValue(Ease ease, float t) {
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    switch (ease) {
        case Ease::Linear: return easing::Linear(t);
        case Ease::InSine: return easing::InSine(t);
        case Ease::OutSine: return easing::OutSine(t);
        case Ease::InOutSine: return easing::InOutSine(t);
        case Ease::InBack: return easing::InBack(t);
        case Ease::OutBack: return easing::OutBack(t);
        case Ease::InCirc: return easing::InCirc(t);
        case Ease::OutCubic: return easing::OutCubic(t);
        case Ease::OutBounce: return easing::OutBounce(t);
        case Ease::OutQuad: return easing::OutQuad(t);
    }
    return easing::OutQuad(t);
}

std::string_view EaseName(Ease ease);

}  // namespace rg::platform
