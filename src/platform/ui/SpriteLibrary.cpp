/*
 * Draws the built-in sprites and keeps them, together with those registered later, in one map by
 * name. The drawing functions take their measures from the rectangle they are given, so a sprite
 * scales with it and its native size plays no part in the drawing. Layers are painted back to
 * front, with darker shapes first and faces and highlights over them. Registry fills the map on
 * first use, and Find, Register and Names all go through it.
 */
#include "platform/ui/SpriteLibrary.h"

#include "platform/Log.h"
#include "platform/ui/UiPainter.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace rg::platform {
namespace {

using P = SpriteLibrary::Palette;

constexpr Color kWhite{1, 1, 1, 1};
// The face colour darkened for the lip under buttons and panels.
constexpr Color kLip{0.78f, 0.78f, 0.82f, 1};

float MinSide(const Rect& r) { return std::min(r.width, r.height); }

// Sizes stop at zero, so insets larger than the rectangle give an empty one rather than a negative
// one: a width of 10 with 6 off each side becomes 0.
Rect Inset(const Rect& r, float left, float bottom, float right, float top) {
    return {r.x + left, r.y + bottom, std::max(0.0f, r.width - left - right),
            std::max(0.0f, r.height - bottom - top)};
}

// Maps fractions of the rectangle to a point: (0, 0) is the bottom-left corner, (1, 1) the
// top-right.
Vector2 Point(const Rect& r, float u, float v) { return {r.x + r.width * u, r.y + r.height * v}; }

void DrawRoundedRect(UiPainter& p, const Rect& r) { p.FillRoundedRect(r, MinSide(r) * 0.18f, kWhite); }

void DrawPanel(UiPainter& p, const Rect& r) {
    // At 800 by 600 the radius is 48 and the lip 21. The minimum of 2 keeps the lip from thinning
    // away on small panels.
    float radius = MinSide(r) * 0.08f, lip = std::max(2.0f, MinSide(r) * 0.035f);
    p.FillRoundedRect(r, radius, kLip);
    // Raised by the lip but level at the top, the face leaves the darker shape visible only along
    // the bottom. It has to be drawn second.
    p.FillRoundedRect(Inset(r, 0, lip, 0, 0), radius, kWhite);
}

void DrawPillButton(UiPainter& p, const Rect& r) {
    float lip = r.height * 0.1f;
    Rect face = Inset(r, 0, lip, 0, 0);
    p.FillRoundedRect(r, r.height / 2, kLip);
    p.FillRoundedRect(face, face.height / 2, kWhite);
    // The insets are shares of the face height, the side ones too, so the shine keeps its distance
    // from the round ends however long the button is. 0.62 below and 0.12 above leave a strip 0.26
    // of the face high: about 28 units on a button 120 high, whose face is 108.
    Rect shine = Inset(face, face.height * 0.35f, face.height * 0.62f, face.height * 0.35f, face.height * 0.12f);
    p.FillRoundedRect(shine, shine.height / 2, P::Shine);
}

void DrawCapsule(UiPainter& p, const Rect& r) { p.FillRoundedRect(r, MinSide(r) / 2, kWhite); }

// Takes half of each side as its radii, so it fills the rectangle and becomes an ellipse when that
// is not square; the ring below uses the shorter side and stays round.
void DrawCircle(UiPainter& p, const Rect& r) { p.FillEllipse(r.Center(), {r.width / 2, r.height / 2}, kWhite); }

void DrawRing(UiPainter& p, const Rect& r) {
    float outer = MinSide(r) / 2;
    p.FillRing(r.Center(), outer * 0.78f, outer, kWhite);
}

void DrawJoystickRing(UiPainter& p, const Rect& r) {
    float outer = MinSide(r) / 2;
    Vector2 c = r.Center();
    // Barely filled: the fight under it must read through.
    p.FillCircle(c, outer, {1, 1, 1, 0.07f});
    p.FillRing(c, outer * 0.94f, outer, {1, 1, 1, 0.6f});
    // Four small chevrons hint at the directions.
    for (int i = 0; i < 4; ++i) {
        float a = 90.0f * static_cast<float>(i) * math::Deg2Rad;
        Vector2 dir{std::cos(a), std::sin(a)}, side{-dir.y, dir.x};
        // Tip at 0.84 and base at 0.72 of the radius keep the chevron clear of the rim, which
        // starts at 0.94.
        Vector2 tip = c + dir * (outer * 0.84f);
        Vector2 base = c + dir * (outer * 0.72f);
        const Vector2 tri[] = {tip, base + side * (outer * 0.09f), base - side * (outer * 0.09f)};
        p.FillConvex(tri, {1, 1, 1, 0.5f});
    }
}

void DrawJoystickKnob(UiPainter& p, const Rect& r) {
    float radius = MinSide(r) / 2;
    Vector2 c = r.Center();
    p.FillCircle(c, radius, kLip);
    // Moved up by 0.06 at a radius of 0.92, the face leaves 0.02 of the darker disc at the top and
    // 0.14 at the bottom, which reads as a lip.
    p.FillCircle(c + Vector2{0, radius * 0.06f}, radius * 0.92f, kWhite);
    p.FillEllipse(c + Vector2{0, radius * 0.38f}, {radius * 0.45f, radius * 0.22f}, P::Shine);
}

void DrawCoin(UiPainter& p, const Rect& r) {
    float radius = MinSide(r) / 2;
    Vector2 c = r.Center();
    p.FillCircle(c, radius, P::GoldDark);
    // The same shift as on the knob: the dark rim is 0.11 of the radius at the top and 0.21 at the
    // bottom.
    p.FillCircle(c + Vector2{0, radius * 0.05f}, radius * 0.84f, P::Gold);
    p.FillEllipse(c + Vector2{-radius * 0.28f, radius * 0.36f}, {radius * 0.22f, radius * 0.14f}, P::GoldLight);
    // An upright bar, the coin's mark.
    Rect mark{c.x - radius * 0.12f, c.y - radius * 0.42f, radius * 0.24f, radius * 0.84f};
    // The corner radius is half the bar's width of 0.24, so its ends are full half circles.
    p.FillRoundedRect(mark, radius * 0.12f, P::GoldDark);
}

// Returns `n` points counter-clockwise from the right-hand end, without repeating the first.
std::vector<Vector2> EggOutline(const Rect& r, int n) {
    Vector2 c = r.Center();
    float rx = r.width / 2, ry = r.height / 2;
    std::vector<Vector2> pts;
    pts.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        float a = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(n);
        // Positive in the upper half, where it also narrows the egg. At 45 degrees it is 0.707, so
        // the width factor is 0.887 and x is 0.627 of rx instead of 0.707. The lower half stays a
        // plain ellipse.
        float s = std::sin(a);
        // Narrower towards the top; the curve stays convex.
        float narrow = s > 0 ? 1.0f - 0.16f * s : 1.0f;
        pts.push_back({c.x + std::cos(a) * rx * narrow, c.y + s * ry});
    }
    return pts;
}

void DrawEgg(UiPainter& p, const Rect& r) {
    auto outline = EggOutline(r, 40);
    p.FillConvex(outline, P::CreamDark);
    // Inset at the sides and the bottom but not at the top, so the darker outline shows as shading
    // below and tapers off upwards.
    auto face = EggOutline(Inset(r, r.width * 0.05f, r.height * 0.07f, r.width * 0.05f, 0), 40);
    p.FillConvex(face, P::Cream);
    const Vector2 spots[] = {{0.35f, 0.35f}, {0.62f, 0.28f}, {0.58f, 0.55f}, {0.38f, 0.62f}};
    const float sizes[] = {0.07f, 0.05f, 0.06f, 0.04f};
    // Positions follow both sides of the rectangle but radii only its width, so the speckles stay
    // round when the egg is stretched.
    for (int i = 0; i < 4; ++i) p.FillCircle(Point(r, spots[i].x, spots[i].y), r.width * sizes[i], P::Speckle);
    p.FillEllipse(Point(r, 0.36f, 0.78f), {r.width * 0.1f, r.height * 0.06f}, P::Shine);
}

void DrawArrow(UiPainter& p, const Rect& r) {
    // Points to +x: a shaft and a head, two convex pieces.
    float h = r.height;
    // The shaft ends at 0.6 of the width and the head starts at 0.55; the overlap prevents a seam
    // between the two pieces.
    Rect shaft{r.x, r.y + h * 0.36f, r.width * 0.6f, h * 0.28f};
    p.FillRect(shaft, kWhite);
    const Vector2 head[] = {Point(r, 0.55f, 0.05f), Point(r, 1.0f, 0.5f), Point(r, 0.55f, 0.95f)};
    p.FillConvex(head, kWhite);
}

void DrawCross(UiPainter& p, const Rect& r) {
    float w = MinSide(r) * 0.18f;
    p.StrokeLine(Point(r, 0.15f, 0.15f), Point(r, 0.85f, 0.85f), w, kWhite);
    p.StrokeLine(Point(r, 0.15f, 0.85f), Point(r, 0.85f, 0.15f), w, kWhite);
}

void DrawCheck(UiPainter& p, const Rect& r) {
    float w = MinSide(r) * 0.18f;
    // The short stroke ends at 0.4 and the long one starts at 0.36 on the same height, so the two
    // overlap at the corner.
    p.StrokeLine(Point(r, 0.12f, 0.52f), Point(r, 0.4f, 0.22f), w, kWhite);
    p.StrokeLine(Point(r, 0.36f, 0.22f), Point(r, 0.9f, 0.82f), w, kWhite);
}

void DrawPause(UiPainter& p, const Rect& r) {
    // The bars cover 0.18 to 0.44 and 0.56 to 0.82 of the width, which leaves equal margins and a
    // gap of 0.12.
    float w = r.width * 0.26f;
    p.FillRoundedRect({r.x + r.width * 0.18f, r.y + r.height * 0.12f, w, r.height * 0.76f}, w * 0.3f, kWhite);
    p.FillRoundedRect({r.x + r.width * 0.56f, r.y + r.height * 0.12f, w, r.height * 0.76f}, w * 0.3f, kWhite);
}

void DrawPlay(UiPainter& p, const Rect& r) {
    const Vector2 tri[] = {Point(r, 0.2f, 0.1f), Point(r, 0.9f, 0.5f), Point(r, 0.2f, 0.9f)};
    p.FillConvex(tri, kWhite);
}

void DrawStar(UiPainter& p, const Rect& r) {
    // A pentagon core and five convex points.
    Vector2 c = r.Center();
    float outer = MinSide(r) / 2, inner = outer * 0.45f;
    Vector2 innerPts[5], outerPts[5];
    for (int i = 0; i < 5; ++i) {
        // Starting at 90 degrees puts the first tip straight up. Inner point i lies 36 degrees
        // further on, halfway to the next tip.
        float a = (90.0f + 72.0f * static_cast<float>(i)) * math::Deg2Rad;
        float b = (90.0f + 36.0f + 72.0f * static_cast<float>(i)) * math::Deg2Rad;
        outerPts[i] = c + Vector2{std::cos(a), std::sin(a)} * outer;
        innerPts[i] = c + Vector2{std::cos(b), std::sin(b)} * inner;
    }
    p.FillConvex(innerPts, P::Gold);
    for (int i = 0; i < 5; ++i) {
        // Tip i stands between inner points i - 1 and i; adding 4 modulo 5 steps back by one
        // without going negative. Tip 0 at 90 degrees uses inner point 4 at 54 and inner point 0
        // at 126.
        const Vector2 tip[] = {innerPts[(i + 4) % 5], outerPts[i], innerPts[i]};
        p.FillConvex(tip, P::Gold);
    }
}

void DrawHeart(UiPainter& p, const Rect& r) {
    // Drawn in the largest centred square, so it keeps its shape in any rectangle.
    const float side = MinSide(r);
    // In the native 80 by 72 the square is 72 wide and starts 4 units in from the left.
    const Rect q{r.Center().x - side / 2, r.Center().y - side / 2, side, side};
    const float rad = side * 0.26f;
    const Vector2 left = Point(q, 0.28f, 0.68f), right = Point(q, 0.72f, 0.68f);
    p.FillCircle(left, rad, kWhite);
    p.FillCircle(right, rad, kWhite);
    // The side corners lie almost exactly on the rims of the circles (0.97 and 0.25 of the radius
    // give a distance of about 1.0), so the straight edges carry on from the lobes. The last point
    // fills the middle between them.
    const Vector2 body[] = {{left.x - rad * 0.97f, left.y - rad * 0.25f}, Point(q, 0.5f, 0.04f),
                            {right.x + rad * 0.97f, right.y - rad * 0.25f}, Point(q, 0.5f, 0.68f)};
    p.FillConvex(body, kWhite);
}

std::map<std::string, SpriteRef, std::less<>>& Registry() {
    // A function-local static is built once, on the first call, so the map is ready even for a
    // caller that runs during static initialisation. The transparent comparator lets Find search
    // with a string_view without making a string.
    static std::map<std::string, SpriteRef, std::less<>> registry = [] {
        std::map<std::string, SpriteRef, std::less<>> m;
        auto add = [&](std::string name, Vector2 size, void (*draw)(UiPainter&, const Rect&)) {
            m[name] = std::make_shared<const Sprite>(Sprite{name, size, draw});
        };
        add("RoundedRect", {200, 200}, DrawRoundedRect);
        add("Panel", {800, 600}, DrawPanel);
        add("PillButton", {360, 120}, DrawPillButton);
        add("Capsule", {400, 40}, DrawCapsule);
        add("Circle", {100, 100}, DrawCircle);
        add("Ring", {100, 100}, DrawRing);
        add("JoystickRing", {300, 300}, DrawJoystickRing);
        add("JoystickKnob", {130, 130}, DrawJoystickKnob);
        add("Coin", {64, 64}, DrawCoin);
        add("Egg", {56, 72}, DrawEgg);
        add("Arrow", {120, 80}, DrawArrow);
        add("Cross", {64, 64}, DrawCross);
        add("Check", {64, 64}, DrawCheck);
        add("Pause", {80, 80}, DrawPause);
        add("Play", {80, 80}, DrawPlay);
        add("Star", {80, 80}, DrawStar);
        add("Heart", {80, 72}, DrawHeart);
        return m;
    }();
    return registry;
}

}  // namespace

SpriteRef SpriteLibrary::Find(std::string_view name) {
    auto& registry = Registry();
    auto it = registry.find(name);
    return it == registry.end() ? nullptr : it->second;
}

void SpriteLibrary::Register(Sprite sprite) {
    // Checked before the map is touched, so a rejected sprite does not replace an existing one. An
    // empty std::function would throw when called to draw.
    if (sprite.name.empty() || !sprite.draw) {
        Log::Errorf("SpriteLibrary::Register: the sprite '{}' needs a name and a draw function; not added",
                    sprite.name);
        return;
    }
    // Copied before the move below, which empties `sprite` while the key is still needed.
    std::string name = sprite.name;
    Registry()[name] = std::make_shared<const Sprite>(std::move(sprite));
}

// Sorted by name, as the map is ordered by its keys. The strings are copies, so later
// registrations do not affect the list.
std::vector<std::string> SpriteLibrary::Names() {
    std::vector<std::string> names;
    for (const auto& [name, sprite] : Registry()) names.push_back(name);
    return names;
}

}  // namespace rg::platform
