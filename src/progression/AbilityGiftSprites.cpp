/*
 * Draws the gift screen's sprites from plain shapes and hands the draw functions to the
 * SpriteLibrary under their names. Sizes are fractions of the rectangle passed in, so the
 * proportions hold when a sprite is drawn at another size. Shapes are painted back to front, so
 * the order of the fills matters, and y grows upwards.
 */
#include "progression/AbilityGiftSprites.h"

#include "ui/SpriteGeometry.h"
#include "ui/UiStyle.h"

#include "platform/ui/SpriteLibrary.h"
#include "platform/ui/UiPainter.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace rg {

namespace {

using platform::Color;
using platform::Rect;
using platform::Sprite;
using platform::SpriteLibrary;
using platform::UiPainter;
using platform::Vector2;
using P = SpriteLibrary::Palette;

constexpr float kPi = std::numbers::pi_v<float>;
constexpr Color kWhite{1, 1, 1, 1};

using namespace sprite_geometry;

Color Lighter(Color c, float amount) {
    return {c.r + (1 - c.r) * amount, c.g + (1 - c.g) * amount, c.b + (1 - c.b) * amount, c.a};
}

// A coloured frame on a darker lip and a cream window below the header; the bow tied on top
// makes it a present.
void DrawCard(UiPainter& p, const Rect& r, Color face, Color shade) {
    const float radius = std::min(r.width, r.height) * 0.1f;
    const float lip = r.height * 0.02f;
    // The shadow reaches one lip below the card. The shade then fills the whole rectangle, and the
    // face starts one lip higher, leaving the shade visible as the bottom edge.
    p.FillRoundedRect({r.x, r.y - lip, r.width, r.height}, radius, Color{0, 0, 0, 0.22f});
    p.FillRoundedRect({r.x, r.y, r.width, r.height}, radius, shade);
    p.FillRoundedRect({r.x, r.y + lip, r.width, r.height - lip}, radius, face);

    const float border = r.width * 0.045f;
    const float header = r.height * 0.2f;
    // The height is what remains under the header. On a 420 by 620 card the lip is 12.4 and the
    // border 18.9, so the window runs from 31.3 up to 496, leaving the top 124 for the header.
    const Rect window{r.x + border, r.y + border + lip, r.width - 2 * border, r.height - header - border - lip};
    p.FillRoundedRect(window, radius * 0.7f, Lighter(shade, 0.1f));
    // The cream starts 1.2% higher but ends at the same top (0.012 + 0.988 = 1), so a thin line of
    // the colour beneath shows along the bottom.
    p.FillRoundedRect({window.x, window.y + window.height * 0.012f, window.width, window.height * 0.988f},
                      radius * 0.7f, P::Cream);
    // A soft floor in the window, so the icon stands on something.
    p.FillEllipse(At(window, 0.5f, 0.38f), {window.width * 0.36f, window.height * 0.05f}, P::CreamDark);

    // Header shine.
    p.FillEllipse(At(r, 0.26f, 0.93f), {r.width * 0.12f, r.height * 0.02f}, P::Shine);
}

// The library's draw function takes only a painter and a rectangle, so each card has its own
// wrapper that supplies the colours.
void DrawBoostsCard(UiPainter& p, const Rect& r) {
    DrawCard(p, r, AbilityGiftSprites::BoostsFace, AbilityGiftSprites::BoostsShade);
}

void DrawHealthsCard(UiPainter& p, const Rect& r) {
    DrawCard(p, r, AbilityGiftSprites::HealthsFace, AbilityGiftSprites::HealthsShade);
}

// A loop of the bow: a fan of points from the knot out to a rounded end.
std::vector<Vector2> Loop(Vector2 knot, float length, float height, float side) {
    std::vector<Vector2> points;
    points.push_back(knot);
    constexpr int kSteps = 12;
    for (int i = 0; i <= kSteps; ++i) {
        // Runs from -90 to 90 degrees in 15 degree steps, giving 13 points. The x distance from
        // the knot goes from 0.55 of the length at both ends to the full length in the middle.
        const float a = -kPi / 2 + kPi * static_cast<float>(i) / kSteps;
        points.push_back({knot.x + side * (length * 0.55f + std::cos(a) * length * 0.45f),
                          knot.y + std::sin(a) * height * 0.5f});
    }
    // Mirroring to the left flips the order of the points. Reversing all but the knot makes both
    // loops run counter-clockwise from the knot.
    if (side < 0) std::reverse(points.begin() + 1, points.end());
    return points;
}

void DrawBow(UiPainter& p, const Rect& r) {
    const Vector2 knot = At(r, 0.5f, 0.42f);
    const float length = r.width * 0.46f, height = r.height * 0.7f;
    // Tails first, under the loops.
    for (float side : {-1.0f, 1.0f}) {
        // Each tail is a triangle from the knot to the bottom edge, mirrored by side.
        const Vector2 tail[] = {knot, {knot.x + side * r.width * 0.3f, r.y}, {knot.x + side * r.width * 0.14f, r.y}};
        p.FillConvex(tail, P::GoldDark);
    }
    for (float side : {-1.0f, 1.0f}) {
        p.FillConvex(Loop(knot, length, height, side), P::GoldDark);
        // The gold loop is smaller and slightly raised, so more of the dark one shows below than
        // above: 12.6 against 4.2 units at a height of 84.
        p.FillConvex(Loop({knot.x, knot.y + height * 0.05f}, length * 0.9f, height * 0.8f, side), P::Gold);
        p.FillEllipse({knot.x + side * length * 0.55f, knot.y + height * 0.18f}, {length * 0.16f, height * 0.08f},
                      P::GoldLight);
    }
    // Painted last, to cover the point where loops and tails meet.
    p.FillCircle(knot, r.height * 0.2f, P::GoldDark);
    p.FillCircle({knot.x, knot.y + r.height * 0.02f}, r.height * 0.16f, P::Gold);
}

// White rays around a soft core; the image colour tints it.
void DrawGlow(UiPainter& p, const Rect& r) {
    const Vector2 c = r.Center();
    const float radius = std::min(r.width, r.height) / 2;
    constexpr int kRays = 10;
    for (int i = 0; i < kRays; ++i) {
        const float a = 2 * kPi * static_cast<float>(i) / kRays;
        // Each ray has a 36 degree slot, and half of it is 18 degrees. Taking 0.42 of that gives
        // 7.56 degrees to each side, so a ray is about 15 degrees wide with a gap of about 21.
        const float half = kPi / kRays * 0.42f;
        const Vector2 ray[] = {c, c + Vector2{std::cos(a - half), std::sin(a - half)} * radius,
                               c + Vector2{std::cos(a + half), std::sin(a + half)} * radius};
        p.FillConvex(ray, Color{1, 1, 1, 0.35f});
    }
    // The two translucent discs overlap each other and the rays, so the light grows stronger
    // towards the centre.
    p.FillCircle(c, radius * 0.62f, Color{1, 1, 1, 0.25f});
    p.FillCircle(c, radius * 0.42f, Color{1, 1, 1, 0.35f});
}

// A little screen with a play sign: what the button shows when the gift costs a video.
void DrawAdMark(UiPainter& p, const Rect& area) {
    // Largest 5:4 screen that fits the area, centred. An area of 100 by 60 gives h = 60 and a
    // width of 75, with 12.5 left free on each side.
    const float h = std::min(area.height, area.width * 0.8f);
    const Rect r{area.x + (area.width - h * 1.25f) / 2, area.y + (area.height - h) / 2, h * 1.25f, h};
    p.FillRoundedRect(r, h * 0.2f, kWhite);
    const Vector2 play[] = {At(r, 0.38f, 0.26f), At(r, 0.72f, 0.5f), At(r, 0.38f, 0.74f)};
    p.FillConvex(play, UiStyle::ConfirmFace);
}

}  // namespace

void AbilityGiftSprites::Register() {
    // The initialiser of a static local runs once, so later calls register nothing again.
    static const bool registered = [] {
        SpriteLibrary::Register({BoostsCard, {420, 620}, DrawBoostsCard});
        SpriteLibrary::Register({HealthsCard, {420, 620}, DrawHealthsCard});
        SpriteLibrary::Register({Bow, {220, 120}, DrawBow});
        SpriteLibrary::Register({Glow, {300, 300}, DrawGlow});
        SpriteLibrary::Register({AdMark, {90, 72}, DrawAdMark});
        return true;
    }();
    (void)registered;
}

}  // namespace rg
