/*
 * Draws the result screen's icons as vector shapes and registers them by name with the sprite
 * library. Each Draw function works in fractions of the area it is given, so an icon scales with
 * its image. Shapes are mostly white to let the image's colour tint them, and later shapes cover
 * earlier ones. Register has to run before these names are used.
 */
#include "ui/WinPopupSprites.h"

#include "ui/SpriteGeometry.h"

#include "platform/ui/SpriteLibrary.h"
#include "platform/ui/UiPainter.h"

#include <cmath>
#include <numbers>

namespace rg {

namespace {

using platform::Color;
using platform::Rect;
using platform::UiPainter;
using platform::Vector2;

constexpr Color kWhite{1, 1, 1, 1};
constexpr float kPi = std::numbers::pi_v<float>;

using namespace sprite_geometry;

// Point at the given angle from c, with 0 degrees along +x and 90 along +y.
Vector2 Polar(Vector2 c, float radius, float degrees) {
    const float a = degrees * kPi / 180;
    return {c.x + std::cos(a) * radius, c.y + std::sin(a) * radius};
}

void DrawHalo(UiPainter& p, const Rect& area) {
    // Rays that widen outward over a soft glow, white so the image tints them.
    const Rect r = Square(area);
    const Vector2 c = r.Center();
    const float outer = r.width / 2;
    for (int i = 0; i < 6; ++i) {
        const float t = static_cast<float>(i) / 6;
        // Six stacked discs shrink from 0.62 to 0.17 of the outer radius. Their low alphas add up
        // where they overlap, so the glow is strongest in the middle and steps down outwards.
        p.FillCircle(c, outer * (0.62f - 0.09f * static_cast<float>(i)), {1, 1, 1, 0.08f + 0.05f * t});
    }
    constexpr int kRays = 14;
    for (int i = 0; i < kRays; ++i) {
        const float a = 360.0f * static_cast<float>(i) / kRays;
        // Half a ray's angle, 7.2 degrees. Rays are about 25.7 degrees apart and 14.4 wide at the
        // rim, so gaps of about 11.3 remain. The inner end uses 0.3 of this angle to make the ray
        // taper.
        const float half = 360.0f / kRays * 0.28f;
        const Vector2 ray[] = {Polar(c, outer * 0.12f, a - half * 0.3f), Polar(c, outer, a - half),
                               Polar(c, outer, a + half), Polar(c, outer * 0.12f, a + half * 0.3f)};
        p.FillConvex(ray, {1, 1, 1, 0.42f});
    }
}

void DrawVideoBadge(UiPainter& p, const Rect& area) {
    // A camera with a play mark on its screen, in white.
    const Rect r = Square(area);
    const Rect body{r.x + r.width * 0.06f, r.y + r.height * 0.22f, r.width * 0.62f, r.height * 0.56f};
    p.FillRoundedRect(body, r.width * 0.1f, kWhite);
    // The lens flares away from the body, from 0.16 of the height to 0.48.
    const Vector2 lens[] = {At(r, 0.7f, 0.42f), At(r, 0.96f, 0.26f), At(r, 0.96f, 0.74f), At(r, 0.7f, 0.58f)};
    p.FillConvex(lens, kWhite);
    // The mark's centre of mass is at x = 0.36, close to the body's middle at 0.37, so it looks
    // centred.
    const Vector2 play[] = {At(r, 0.29f, 0.36f), At(r, 0.29f, 0.64f), At(r, 0.5f, 0.5f)};
    p.FillConvex(play, {0.16f, 0.62f, 0.45f, 1});
}

void DrawPointer(UiPainter& p, const Rect& r) {
    // A chunky arrowhead pointing down at the scale, with an ink rim and a shine.
    const Vector2 rim[] = {At(r, 0.02f, 0.98f), At(r, 0.98f, 0.98f), At(r, 0.5f, 0.0f)};
    p.FillConvex(rim, platform::SpriteLibrary::Palette::Ink);
    const Vector2 face[] = {At(r, 0.14f, 0.9f), At(r, 0.86f, 0.9f), At(r, 0.5f, 0.14f)};
    p.FillConvex(face, kWhite);
    const Vector2 shine[] = {At(r, 0.22f, 0.86f), At(r, 0.5f, 0.86f), At(r, 0.45f, 0.62f)};
    p.FillConvex(shine, {1, 1, 1, 0.55f});
}

void DrawReplay(UiPainter& p, const Rect& area) {
    // A circular arrow, three quarters round, its head at the top.
    const Rect r = Square(area);
    const Vector2 c = r.Center();
    const float s = r.width;
    p.FillArc(c, s * 0.26f, s * 0.38f, 110, 290, kWhite);
    // The head sits at the 110 degree end of the arc, on the middle of the band: 0.32 is halfway
    // between the radii 0.26 and 0.38. It points to the right, clockwise over the top.
    const Vector2 tip = Polar(c, s * 0.32f, 110);
    const Vector2 head[] = {tip + Vector2{s * 0.2f, s * 0.02f}, tip + Vector2{-s * 0.04f, s * 0.2f},
                            tip + Vector2{-s * 0.04f, -s * 0.18f}};
    p.FillConvex(head, kWhite);
}

void DrawBrokenHeart(UiPainter& p, const Rect& area) {
    // Two halves of a heart pulled apart along a zigzag crack.
    const Rect q = Square(area);
    const float s = q.width;
    // Draws one half as a circle for the lobe and a triangle down to the tip. `side` is -1 for
    // left and 1 for right, and `dx` moves the finished half sideways.
    auto half = [&](float dx, float side) {
        const Vector2 o{dx, 0};
        const float rad = s * 0.25f;
        p.FillCircle(At(q, 0.5f + side * 0.22f, 0.66f) + o, rad, kWhite);
        const Vector2 lobe[] = {At(q, 0.5f + side * 0.47f, 0.62f) + o, At(q, 0.5f, 0.08f) + o,
                                At(q, 0.5f, 0.7f) + o};
        p.FillConvex(lobe, kWhite);
    };
    // Each half moves outwards by 5% of the size, which opens a gap of 10% along the middle.
    half(-s * 0.05f, -1);
    half(s * 0.05f, 1);
    // The crack cut out as a dark zigzag between the halves.
    const Color crack{0.12f, 0.12f, 0.18f, 0.55f};
    const Vector2 z[] = {At(q, 0.5f, 0.86f), At(q, 0.44f, 0.62f), At(q, 0.56f, 0.44f), At(q, 0.47f, 0.24f),
                         At(q, 0.5f, 0.1f)};
    // Joins five points with four strokes. It runs after both halves because the crack is painted
    // over them.
    for (int i = 0; i + 1 < 5; ++i) p.StrokeLine(z[i], z[i + 1], s * 0.05f, crack);
}

void DrawRing(UiPainter& p, const Rect& area) {
    const Rect r = Square(area);
    // The outer radius is half the width, so the ring touches the edges of its square.
    p.FillRing(r.Center(), r.width * 0.38f, r.width * 0.5f, kWhite);
}

}  // namespace

void WinPopupSprites::Register() {
    // A function-local static is initialised once, so repeated calls, such as one per
    // BuildWinPopup, do not register the sprites again.
    static const bool registered = [] {
        using platform::Sprite;
        using platform::SpriteLibrary;
        SpriteLibrary::Register(Sprite{Halo, {1000, 1000}, DrawHalo});
        SpriteLibrary::Register(Sprite{VideoBadge, {96, 96}, DrawVideoBadge});
        SpriteLibrary::Register(Sprite{Pointer, {90, 90}, DrawPointer});
        SpriteLibrary::Register(Sprite{Replay, {96, 96}, DrawReplay});
        SpriteLibrary::Register(Sprite{BrokenHeart, {200, 200}, DrawBrokenHeart});
        SpriteLibrary::Register(Sprite{Ring, {400, 400}, DrawRing});
        return true;
    }();
    (void)registered;
}

}  // namespace rg
