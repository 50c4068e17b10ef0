/*
 * Plain float arithmetic on small structs that are passed and returned by value; apart from += and
 * -=, the vector operators leave their operands alone. A Vector2 turns into a Vector3 silently
 * with z = 0, while the way back needs a cast because it drops z. The Lerp functions do not limit
 * t, so callers that need to stay between the ends clamp it first.
 */
#pragma once
// Small value types shared by the engine and the game: 2D/3D vectors, colours, and helpers.

#include <cmath>
#include <numbers>

namespace rg::platform {

struct Vector2 {
    float x = 0, y = 0;
    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    Vector2& operator+=(Vector2 o) { x += o.x; y += o.y; return *this; }
    Vector2& operator-=(Vector2 o) { x -= o.x; y -= o.y; return *this; }
    // Exact comparison per component, without tolerance: results of different calculations that
    // should agree may still differ in the last bit.
    constexpr bool operator==(const Vector2&) const = default;
    float Magnitude() const { return std::sqrt(x * x + y * y); }
    // Saves the square root when only comparing lengths; compare with the squared limit, so (3, 4)
    // gives 25 and is tested against 5 * 5.
    constexpr float SqrMagnitude() const { return x * x + y * y; }
    Vector2 Normalized() const {
        float m = Magnitude();
        // (3, 4) becomes (0.6, 0.8). A vector of length 1e-5 or less gives zero instead of
        // dividing by almost nothing, so the result is not always of length 1.
        return m > 1e-5f ? *this / m : Vector2{};
    }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).Magnitude(); }
    // With t = 1.5, going from (0, 0) to (2, 0) gives (3, 0), past the end.
    static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
};

struct Vector3 {
    float x = 0, y = 0, z = 0;
    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    // Left implicit on purpose of use: a Vector2 can be passed wherever a Vector3 is taken.
    constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0) {}
    constexpr explicit operator Vector2() const { return {x, y}; }
    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    Vector3& operator+=(Vector3 o) { x += o.x; y += o.y; z += o.z; return *this; }
    Vector3& operator-=(Vector3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    constexpr bool operator==(const Vector3&) const = default;
    float Magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    constexpr float SqrMagnitude() const { return x * x + y * y + z * z; }
    Vector3 Normalized() const {
        float m = Magnitude();
        return m > 1e-5f ? *this / m : Vector3{};
    }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).Magnitude(); }
    static constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
    // Multiplies component by component, neither a dot nor a cross product: (1, 2, 3) and (2, 2,
    // 0) give (2, 4, 0).
    static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static constexpr Vector3 One() { return {1, 1, 1}; }
};

struct Color {
    // A default colour is opaque white, unlike the vectors, which start at zero.
    float r = 1, g = 1, b = 1, a = 1;
    constexpr bool operator==(const Color&) const = default;
    static constexpr Color Lerp(Color x, Color y, float t) {
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t,
                x.a + (y.a - x.a) * t};
    }
    // 0xRRGGBB with full alpha.
    static constexpr Color Hex(unsigned rgb, float alpha = 1) {
        // 0xFF8000 gives r = 255/255 = 1, g = 128/255, about 0.502, and b = 0. Bits above the
        // lowest 24 are masked away, so alpha comes from the parameter alone.
        return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f,
                alpha};
    }
};

namespace math {
inline constexpr float Deg2Rad = std::numbers::pi_v<float> / 180.0f;
inline constexpr float Rad2Deg = 180.0f / std::numbers::pi_v<float>;
// A NaN fails both comparisons and comes back unchanged.
constexpr float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
constexpr float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
// Rounding can leave the result at t = 1 a little off b when a and b differ greatly in size.
constexpr float Lerp(float a, float b, float t) { return a + (b - a) * t; }
// Rounds to the nearest whole number, halves to the even neighbour (12.5 -> 12, 13.5 -> 14).
inline int RoundToInt(float v) { return static_cast<int>(std::nearbyint(v)); }
// Rotates a 2D vector by `degrees` counter-clockwise.
inline Vector2 Rotate(Vector2 v, float degrees) {
    // Most objects are not turned; world positions walk every parent through here.
    if (degrees == 0) return v;
    float r = degrees * Deg2Rad, c = std::cos(r), s = std::sin(r);
    // (1, 0) turned by 90 degrees gives about (0, 1); the cosine is not exactly 0 in floats, so do
    // not compare the result with ==.
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}
}  // namespace math

}  // namespace rg::platform
