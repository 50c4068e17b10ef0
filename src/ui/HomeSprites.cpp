/*
 * Paints the icons, switch parts, ribbon and scrim as vector shapes, with no image files.
 * Register() hands the SpriteLibrary a name, a reference size and a draw function for each one, so
 * the draw functions are reached only through the library. They keep no state: each works out its
 * shapes from the rectangle it is given, as fractions of its sides, with y growing upwards. Shapes
 * painted later cover earlier ones, so the order of the calls inside a function matters.
 */
#include "ui/HomeSprites.h"

#include "ui/SpriteGeometry.h"
#include "ui/UiStyle.h"

#include "platform/ui/SpriteLibrary.h"
#include "platform/ui/UiPainter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace rg {

namespace {

using platform::Color;
using platform::Rect;
using platform::UiPainter;
using platform::Vector2;

constexpr Color kWhite{1, 1, 1, 1};

// Icons are white shapes tinted by the image colour, drawn in the largest centred square.
using namespace sprite_geometry;

// Lays eight teeth 45 degrees apart and then a ring over their roots. The teeth start at 0.3 of
// the side, inside the ring's outer radius of 0.36, so no gap can open between tooth and body.
// Keep that overlap when changing either number.
void DrawGear(UiPainter& p, const Rect& area) {
    const Rect r = Square(area);
    const Vector2 c = r.Center();
    const float s = r.width;
    for (int i = 0; i < 8; ++i) {
        const float a = static_cast<float>(i) * std::numbers::pi_v<float> / 4;
        // `side` is `d` turned a quarter turn, so one set of offsets serves every angle. For the
        // first tooth d is (1, 0) and side is (0, 1); on a 96 square it runs from 28.8 to 46.08
        // out from the centre, narrowing from 17.28 to 13.44 wide.
        const Vector2 d{std::cos(a), std::sin(a)}, side{-d.y, d.x};
        const Vector2 tooth[] = {c + d * (s * 0.3f) + side * (s * 0.09f), c + d * (s * 0.48f) + side * (s * 0.07f),
                                 c + d * (s * 0.48f) - side * (s * 0.07f), c + d * (s * 0.3f) - side * (s * 0.09f)};
        p.FillConvex(tooth, kWhite);
    }
    p.FillRing(c, s * 0.14f, s * 0.36f, kWhite);
}

void DrawGun(UiPainter& p, const Rect& area) {
    const Rect r = Square(area);
    // A chunky blaster pointing right.
    p.FillRoundedRect({r.x + r.width * 0.08f, r.y + r.height * 0.5f, r.width * 0.7f, r.height * 0.22f},
                      r.height * 0.06f, kWhite);
    // The barrel starts at 0.7 while the body ends at 0.78, so the two overlap and read as one
    // silhouette. The grip's top at 0.52 reaches above the body's underside at 0.5 for the same
    // reason.
    p.FillRect({r.x + r.width * 0.7f, r.y + r.height * 0.55f, r.width * 0.24f, r.height * 0.12f}, kWhite);
    const Vector2 grip[] = {At(r, 0.2f, 0.52f), At(r, 0.42f, 0.52f), At(r, 0.36f, 0.16f), At(r, 0.16f, 0.16f)};
    p.FillConvex(grip, kWhite);
    p.StrokeLine(At(r, 0.44f, 0.5f), At(r, 0.5f, 0.34f), r.width * 0.06f, kWhite);
    p.FillRect({r.x + r.width * 0.3f, r.y + r.height * 0.72f, r.width * 0.12f, r.height * 0.08f}, kWhite);
}

void DrawSkin(UiPainter& p, const Rect& area) {
    const Rect r = Square(area);
    // A paint roller: the roll, its arm and the handle.
    p.FillRoundedRect({r.x + r.width * 0.12f, r.y + r.height * 0.62f, r.width * 0.62f, r.height * 0.24f},
                      r.height * 0.06f, kWhite);
    // The arm is four strokes joined end to end, each starting where the last one stopped. It
    // leaves the roll at its right edge (0.12 + 0.62 = 0.74), halfway up, and ends at 0.36, just
    // inside the handle, whose top is at 0.38. Moving the roll or the handle means moving these
    // ends too.
    p.StrokeLine(At(r, 0.74f, 0.74f), At(r, 0.88f, 0.74f), r.width * 0.06f, kWhite);
    p.StrokeLine(At(r, 0.88f, 0.74f), At(r, 0.88f, 0.5f), r.width * 0.06f, kWhite);
    p.StrokeLine(At(r, 0.88f, 0.5f), At(r, 0.5f, 0.46f), r.width * 0.06f, kWhite);
    p.StrokeLine(At(r, 0.5f, 0.46f), At(r, 0.5f, 0.36f), r.width * 0.06f, kWhite);
    p.FillRoundedRect({r.x + r.width * 0.42f, r.y + r.height * 0.06f, r.width * 0.16f, r.height * 0.32f},
                      r.width * 0.06f, kWhite);
}

void DrawMusic(UiPainter& p, const Rect& area) {
    const Rect r = Square(area);
    p.FillEllipse(At(r, 0.3f, 0.24f), {r.width * 0.14f, r.height * 0.1f}, kWhite);
    p.FillEllipse(At(r, 0.72f, 0.32f), {r.width * 0.14f, r.height * 0.1f}, kWhite);
    p.FillRect({r.x + r.width * 0.4f, r.y + r.height * 0.24f, r.width * 0.07f, r.height * 0.58f}, kWhite);
    p.FillRect({r.x + r.width * 0.82f, r.y + r.height * 0.32f, r.width * 0.07f, r.height * 0.58f}, kWhite);
    // The beam's upper corners sit on the tops of the stems: 0.24 + 0.58 = 0.82 on the left and
    // 0.32 + 0.58 = 0.9 on the right. Its right end, 0.89, is the right stem's outer edge.
    const Vector2 beam[] = {At(r, 0.4f, 0.82f), At(r, 0.89f, 0.9f), At(r, 0.89f, 0.76f), At(r, 0.4f, 0.68f)};
    p.FillConvex(beam, kWhite);
}

void DrawSound(UiPainter& p, const Rect& area) {
    const Rect r = Square(area);
    p.FillRect({r.x + r.width * 0.1f, r.y + r.height * 0.36f, r.width * 0.18f, r.height * 0.28f}, kWhite);
    // The narrow end has the box's own height, 0.36 to 0.64, and starts at 0.26, a little inside
    // the box's right edge at 0.28, which hides the joint.
    const Vector2 cone[] = {At(r, 0.26f, 0.36f), At(r, 0.5f, 0.14f), At(r, 0.5f, 0.86f), At(r, 0.26f, 0.64f)};
    p.FillConvex(cone, kWhite);
    p.FillArc(At(r, 0.52f, 0.5f), r.width * 0.14f, r.width * 0.2f, -45, 90, kWhite);
    p.FillArc(At(r, 0.52f, 0.5f), r.width * 0.28f, r.width * 0.34f, -45, 90, kWhite);
}

void DrawVibrate(UiPainter& p, const Rect& area) {
    const Rect r = Square(area);
    p.FillRoundedRect({r.x + r.width * 0.32f, r.y + r.height * 0.1f, r.width * 0.36f, r.height * 0.8f},
                      r.width * 0.07f, kWhite);
    // The screen is a translucent dark layer over the white body, so it remains a darker shade of
    // whatever colour the image gives the icon.
    p.FillRect({r.x + r.width * 0.37f, r.y + r.height * 0.2f, r.width * 0.26f, r.height * 0.56f},
               {0.2f, 0.2f, 0.25f, 0.35f});
    // One zigzag serves both sides, mirrored about the middle: x runs between 0.78 and 0.9 on the
    // right, and between 0.22 and 0.1 on the left. The phone ends at 0.32 and 0.68, which leaves a
    // gap of 0.1 each side.
    for (float side : {-1.0f, 1.0f}) {
        const float x0 = 0.5f + side * 0.28f, x1 = 0.5f + side * 0.4f;
        p.StrokeLine(At(r, x0, 0.34f), At(r, x1, 0.42f), r.width * 0.05f, kWhite);
        p.StrokeLine(At(r, x1, 0.42f), At(r, x0, 0.5f), r.width * 0.05f, kWhite);
        p.StrokeLine(At(r, x0, 0.5f), At(r, x1, 0.58f), r.width * 0.05f, kWhite);
        p.StrokeLine(At(r, x1, 0.58f), At(r, x0, 0.66f), r.width * 0.05f, kWhite);
    }
}

void DrawTrack(UiPainter& p, const Rect& r, Color face) {
    const float radius = r.height / 2;
    p.FillRoundedRect(r, radius, {face.r * 0.8f, face.g * 0.8f, face.b * 0.8f, 1});
    const Rect inner{r.x + r.height * 0.06f, r.y + r.height * 0.1f, r.width - r.height * 0.12f, r.height * 0.84f};
    p.FillRoundedRect(inner, inner.height / 2, face);
}

// Both states go through DrawTrack, so they differ in colour alone and the outline stays put when
// one replaces the other.
void DrawSwitchOff(UiPainter& p, const Rect& r) { DrawTrack(p, r, Color::Hex(0xC9CCD6)); }
void DrawSwitchOn(UiPainter& p, const Rect& r) { DrawTrack(p, r, UiStyle::ConfirmFace); }

void DrawSwitchKnob(UiPainter& p, const Rect& r) {
    // The smaller side sets the radius, so the knob stays round in a rectangle that is not square.
    // The face is slightly smaller than the shadow, which lets a soft edge show around it.
    const float radius = MinSide(r) / 2;
    const Vector2 c = r.Center();
    p.FillCircle(c + Vector2{0, -radius * 0.08f}, radius, {0, 0, 0, 0.18f});
    p.FillCircle(c, radius * 0.94f, kWhite);
    p.FillEllipse(c + Vector2{0, radius * 0.4f}, {radius * 0.5f, radius * 0.24f}, {1, 1, 1, 0.6f});
}

void DrawRibbon(UiPainter& p, const Rect& r) {
    // A banner with folded tails, the face tinted by the image.
    const float h = r.height, tail = h * 0.55f;
    // A light grey, so that under the image's tint the tails come out as a darker shade of the
    // face colour.
    const Color back{0.75f, 0.75f, 0.78f, 1};
    // 0 is the left tail and 1 the right one. The notch fractions 0.35 and 0.65 mirror each other,
    // so both notches cut equally deep. The tail with its notch is not convex, and FillConvex
    // could not take it as one shape.
    for (float side : {0.0f, 1.0f}) {
        const float x = side == 0 ? r.x : r.x + r.width - tail;
        const float notch = side == 0 ? x + tail * 0.35f : x + tail * 0.65f;
        const float outer = side == 0 ? x : x + tail;
        const float inner = side == 0 ? x + tail : x;
        // The notched tail as three triangles around the notch's point.
        const Vector2 n{notch, r.y + h * 0.35f};
        const Vector2 top[] = {{outer, r.y + h * 0.7f}, {inner, r.y + h * 0.7f}, n};
        const Vector2 mid[] = {{inner, r.y}, {inner, r.y + h * 0.7f}, n};
        const Vector2 low[] = {{outer, r.y}, {inner, r.y}, n};
        p.FillConvex(top, back);
        p.FillConvex(mid, back);
        p.FillConvex(low, back);
    }
    // The face goes on last and covers the inner 0.4 of each tail. At 800 x 200 a tail is 110 wide
    // and the face starts at 66, clear of the notch at 38.5; it also starts 36 up, so the tails
    // hang below it.
    const Rect face{r.x + tail * 0.6f, r.y + h * 0.18f, r.width - tail * 1.2f, h * 0.82f};
    p.FillRoundedRect(face, h * 0.12f, kWhite);
    p.FillRect({face.x, face.y + face.height * 0.72f, face.width, face.height * 0.12f}, {1, 1, 1, 0.35f});
}

void DrawScrim(UiPainter& p, const Rect& r) {
    // Darkest at the bottom edge, gone at the top, so buttons read over the world.
    constexpr int kBands = 24;
    for (int i = 0; i < kBands; ++i) {
        const float t = static_cast<float>(i) / kBands;
        // Squaring makes the shade fall off quickly: alpha is 1 in the first band, 0.25 in the
        // thirteenth and about 0.002 in the last. The bands are white, so the image's colour
        // decides what the shade looks like.
        const float alpha = (1 - t) * (1 - t);
        // Bands meet edge to edge; an overlap would show as a darker line.
        const float y0 = r.y + r.height * t, y1 = r.y + r.height * (t + 1.0f / kBands);
        p.FillRect({r.x, y0, r.width, y1 - y0}, {1, 1, 1, alpha});
    }
}

}  // namespace

void HomeSprites::Register() {
    // The initialiser of a local static runs once, however many builders call this, and C++ makes
    // other threads wait until it has finished.
    static const bool registered = [] {
        using platform::Sprite;
        using platform::SpriteLibrary;
        SpriteLibrary::Register(Sprite{Gear, {96, 96}, DrawGear});
        SpriteLibrary::Register(Sprite{Gun, {96, 96}, DrawGun});
        SpriteLibrary::Register(Sprite{Skin, {96, 96}, DrawSkin});
        SpriteLibrary::Register(Sprite{Music, {96, 96}, DrawMusic});
        SpriteLibrary::Register(Sprite{Sound, {96, 96}, DrawSound});
        SpriteLibrary::Register(Sprite{Vibrate, {96, 96}, DrawVibrate});
        SpriteLibrary::Register(Sprite{SwitchOff, {180, 90}, DrawSwitchOff});
        SpriteLibrary::Register(Sprite{SwitchOn, {180, 90}, DrawSwitchOn});
        SpriteLibrary::Register(Sprite{SwitchKnob, {80, 80}, DrawSwitchKnob});
        SpriteLibrary::Register(Sprite{Ribbon, {800, 200}, DrawRibbon});
        SpriteLibrary::Register(Sprite{Scrim, {1080, 600}, DrawScrim});
        return true;
    }();
    (void)registered;
}

}  // namespace rg
