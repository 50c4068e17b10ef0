#pragma once
// The value side of tweening: where a value stands at eased progress t between a start and an
// end, how far apart two values are (for speed-based tweens), and the shapes of jumps, punches
// and shakes. Pure functions, value in and value out; time, loops, ids and targets live in
// TweenManager.

#include "platform/Math.h"

#include <algorithm>
#include <cmath>
#include <span>

namespace rg::platform {

struct Interpolation {
    // Written as a*(1-t) + b*t so that t = 0 gives a and t = 1 gives b exactly.
    static constexpr float Lerp(float a, float b, float t) { return a * (1.0f - t) + b * t; }
    // Whole numbers go through the real value, rounded to nearest, halves to even.
    static int Lerp(int a, int b, float t) {
        return math::RoundToInt(Lerp(static_cast<float>(a), static_cast<float>(b), t));
    }
    static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) {
        return {Lerp(a.x, b.x, t), Lerp(a.y, b.y, t)};
    }
    static constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t) {
        return {Lerp(a.x, b.x, t), Lerp(a.y, b.y, t), Lerp(a.z, b.z, t)};
    }
    static constexpr Color Lerp(Color a, Color b, float t) {
        return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
    }

    static float Distance(float a, float b) { return std::fabs(b - a); }
    static float Distance(int a, int b) {
        return std::fabs(static_cast<float>(b) - static_cast<float>(a));
    }
    static float Distance(Vector2 a, Vector2 b) { return (b - a).Magnitude(); }
    static float Distance(Vector3 a, Vector3 b) { return (b - a).Magnitude(); }
    static float Distance(Color a, Color b) {
        const float r = b.r - a.r, g = b.g - a.g, bl = b.b - a.b, al = b.a - a.a;
        return std::sqrt(r * r + g * g + bl * bl + al * al);
    }

    // A jump from start to end at progress t: x, y and z go straight to the end while `jumps`
    // parabolic hops of height `power` are added on y.
    static Vector3 Jump(Vector3 start, Vector3 end, float power, int jumps, float t) {
        Vector3 p = Lerp(start, end, t);
        if (jumps > 0) {
            const float phase = t * static_cast<float>(jumps);
            const float f = phase - std::floor(phase);
            p.y += power * 4.0f * f * (1.0f - f);
        }
        return p;
    }

    // Legs of a punch or a shake: `vibrato` oscillations per second, at least two legs.
    static int Legs(int vibrato, float duration) {
        return std::max(2, static_cast<int>(static_cast<float>(vibrato) * duration));
    }

    // Offset of a punch at progress t: straight legs from zero through waypoints that alternate
    // between the punch and its opposite (scaled by elasticity, 0 to 1), shrinking linearly, the
    // last one back at zero.
    static Vector3 PunchOffset(Vector3 punch, int legs, float elasticity, float t) {
        auto waypoint = [&](int k) -> Vector3 {
            if (k < 0 || k >= legs - 1) return {};
            const float decay = 1.0f - static_cast<float>(k) / static_cast<float>(legs - 1);
            return k % 2 == 0 ? punch * decay : punch * (-elasticity * decay);
        };
        return Leg(legs, t, waypoint);
    }

    // Offset along a path that starts at zero and visits `points` in equal legs (a shake's
    // random waypoints, the last one zero).
    static Vector3 PathOffset(std::span<const Vector3> points, float t) {
        const int legs = static_cast<int>(points.size());
        if (legs == 0) return {};
        return Leg(legs, t, [&](int k) -> Vector3 {
            return k < 0 ? Vector3{} : points[static_cast<std::size_t>(k)];
        });
    }

private:
    template <typename Waypoint>
    static Vector3 Leg(int legs, float t, const Waypoint& waypoint) {
        const float at = math::Clamp01(t) * static_cast<float>(legs);
        const int leg = std::min(static_cast<int>(at), legs - 1);
        return Lerp(waypoint(leg - 1), waypoint(leg), at - static_cast<float>(leg));
    }
};

}  // namespace rg::platform
