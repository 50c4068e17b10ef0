/*
 * Draws the slot machine's artwork as vector shapes and registers each drawing under a sprite
 * name. The draw functions keep no state: they take nearly every measure from the rectangle they
 * are given, so the shapes scale with it. Later fills cover earlier ones, so the order of calls in
 * each function is part of the picture. y grows upward, which makes r.y the bottom edge.
 */
#include "progression/SelectAbilityPopupSprites.h"

#include "ui/SpriteGeometry.h"

#include "platform/ui/SpriteLibrary.h"
#include "platform/ui/UiPainter.h"

#include <algorithm>

namespace rg {

namespace {

using platform::Color;
using platform::Rect;
using platform::UiPainter;
using platform::Vector2;
using Palette = platform::SpriteLibrary::Palette;

constexpr Color kBody = Color::Hex(0xB5172B);
constexpr Color kBodyDark = Color::Hex(0x7A0E1D);
constexpr Color kBodyLight = Color::Hex(0xE0433F);
constexpr Color kBay = Color::Hex(0x2A1633);
constexpr Color kNight = Color::Hex(0x1B1B2F);

using namespace sprite_geometry;

// At 1000 by 1200 the short side s is 1000, so the corner radius is 70. The body starts 25 above
// the bottom, and the dark shape beneath shows there as a lower lip.
void DrawCabinet(UiPainter& p, const Rect& r) {
    const float s = MinSide(r);
    const float radius = s * 0.07f;
    p.FillRoundedRect(r, radius, kBodyDark);
    const Rect body{r.x, r.y + s * 0.025f, r.width, r.height - s * 0.025f};
    p.FillRoundedRect(body, radius, kBody);
    // A lit left flank and a gold trim inside the edge.
    p.FillRoundedRect({body.x + s * 0.02f, body.y + s * 0.1f, s * 0.035f, body.height - s * 0.2f}, s * 0.017f,
                      kBodyLight);
    const Rect trim = Inset(body, s * 0.045f);
    // Three nested fills make the trim: the second leaves a dark gold ring 12 wide and the third a
    // gold ring 14 wide, at s = 1000. The last one repaints the middle in the body colour.
    p.FillRoundedRect(trim, radius * 0.7f, Palette::GoldDark);
    p.FillRoundedRect(Inset(trim, s * 0.012f), radius * 0.65f, Palette::Gold);
    p.FillRoundedRect(Inset(trim, s * 0.026f), radius * 0.6f, kBody);
}

void DrawMarquee(UiPainter& p, const Rect& r) {
    const float h = r.height;
    p.FillRoundedRect(r, h * 0.42f, Palette::GoldDark);
    // The face sits off centre: at a height of 200 it leaves 18 below and only 6 above, so the
    // dark gold reads as thickness under the sign.
    const Rect face{r.x + h * 0.05f, r.y + h * 0.09f, r.width - h * 0.1f, r.height - h * 0.12f};
    p.FillRoundedRect(face, face.height * 0.42f, Palette::Gold);
    const Rect inner = Inset(face, h * 0.09f);
    p.FillRoundedRect(inner, inner.height * 0.4f, kNight);
    p.FillRoundedRect({inner.x + inner.height * 0.3f, inner.y + inner.height * 0.62f, inner.width - inner.height * 0.6f,
                       inner.height * 0.2f},
                      inner.height * 0.1f, Color{1, 1, 1, 0.08f});
    // Stars at both ends.
    for (float u : {0.0f, 1.0f}) {
        // u takes just the two literals 0 and 1, so the exact float comparison picks the left or
        // the right end reliably.
        const Vector2 c{u == 0 ? face.x + h * 0.2f : face.Right() - h * 0.2f, face.Center().y};
        p.FillCircle(c, h * 0.09f, Palette::GoldLight);
    }
}

void DrawReelStrip(UiPainter& p, const Rect& r) {
    p.FillRect(r, Palette::Cream);
    // The printed strip: a faint band at each symbol's edge and shaded sides of the drum.
    const float line = std::max(2.0f, r.height * 0.012f);
    // Dark line at the bottom, light line at the top: where two cells meet in the rolling strip,
    // the pair forms the seam between symbols.
    p.FillRect({r.x, r.y, r.width, line}, Palette::CreamDark);
    p.FillRect({r.x, r.y + r.height - line, r.width, line}, Color::Hex(0xFFFBF0));
    const float side = r.width * 0.08f;
    p.FillRect({r.x, r.y, side, r.height}, Color{0, 0, 0, 0.06f});
    p.FillRect({r.x + r.width - side, r.y, side, r.height}, Color{0, 0, 0, 0.06f});
}

void DrawReelGlass(UiPainter& p, const Rect& r) {
    // A drum turns away from the eye at the top and bottom: stack darker bands toward both edges.
    constexpr int kBands = 7;
    // The seven bands at each edge together cover 26% of the height, so the middle 48% stays clear
    // for the symbol on the payline.
    const float band = r.height * 0.26f / kBands;
    for (int i = 0; i < kBands; ++i) {
        // Darkest at the rim: alpha falls from 0.42 at i = 0 to 0.06 at i = 6.
        const float a = 0.42f * static_cast<float>(kBands - i) / kBands;
        const float at = band * static_cast<float>(i);
        p.FillRect({r.x, r.y + r.height - at - band, r.width, band}, Color{0.1f, 0.02f, 0.1f, a});
        p.FillRect({r.x, r.y + at, r.width, band}, Color{0.1f, 0.02f, 0.1f, a});
    }
    // The glass catches the light in a slanted streak.
    const Vector2 streak[] = {{r.x + r.width * 0.08f, r.y + r.height * 0.9f},
                              {r.x + r.width * 0.3f, r.y + r.height * 0.9f},
                              {r.x + r.width * 0.12f, r.y + r.height * 0.55f},
                              {r.x + r.width * 0.0f, r.y + r.height * 0.55f}};
    p.FillConvex(streak, Color{1, 1, 1, 0.14f});
    // Two short ticks on the window's middle line, one at each side; the offset of 1.5 centres
    // their height of 3.
    p.FillRect({r.x, r.y + r.height * 0.5f - 1.5f, r.width * 0.06f, 3}, Color{1, 1, 1, 0.3f});
    p.FillRect({r.x + r.width * 0.94f, r.y + r.height * 0.5f - 1.5f, r.width * 0.06f, 3}, Color{1, 1, 1, 0.3f});
}

void DrawNamePlate(UiPainter& p, const Rect& r) {
    const float h = r.height;
    p.FillRoundedRect(r, h / 2, Palette::GoldDark);
    // The inset leaves a height of 0.86 h, and the radius of 0.43 h is half of that, so the inner
    // shape keeps fully round ends like the outer one.
    p.FillRoundedRect(Inset(r, h * 0.07f), h * 0.43f, kNight);
    p.FillRoundedRect({r.x + h * 0.4f, r.y + h * 0.58f, r.width - h * 0.8f, h * 0.14f}, h * 0.07f,
                      Color{1, 1, 1, 0.07f});
}

void DrawGlow(UiPainter& p, const Rect& r) {
    // Soft rings of light, fading outward.
    constexpr int kRings = 6;
    for (int i = 0; i < kRings; ++i) {
        const float t = static_cast<float>(i) / kRings;
        // Each ring shrinks by half of t and shifts by a quarter, which keeps all of them centred.
        // The last, at t = 5/6, is about 58% of the full size.
        const Rect ring{r.x + r.width * t * 0.25f, r.y + r.height * t * 0.25f, r.width * (1 - t * 0.5f),
                        r.height * (1 - t * 0.5f)};
        // The rings overlap, so their alphas (0.12 up to 0.37) build up toward the middle. They
        // are white so that the image's tint can give the colour.
        p.FillRoundedRect(ring, MinSide(ring) / 2, Color{1, 1, 1, 0.12f + 0.05f * static_cast<float>(i)});
    }
}

void DrawTray(UiPainter& p, const Rect& r) {
    const float h = r.height;
    p.FillRoundedRect(r, h * 0.3f, Palette::GoldDark);
    // The recess runs from 0.12 h to 0.74 h, which leaves room above it for the bright lip at 0.8
    // h.
    p.FillRoundedRect({r.x + h * 0.12f, r.y + h * 0.12f, r.width - h * 0.24f, h * 0.62f}, h * 0.24f, kBay);
    p.FillRoundedRect({r.x + h * 0.2f, r.y + h * 0.8f, r.width - h * 0.4f, h * 0.1f}, h * 0.05f, Palette::GoldLight);
}

void DrawListSlot(UiPainter& p, const Rect& r) {
    const float s = MinSide(r);
    p.FillRoundedRect(r, s * 0.2f, Color::Hex(0x000000, 0.22f));
    // The opaque cream face leaves only a rim of the translucent black visible, 7.5 wide on a 150
    // square.
    p.FillRoundedRect(Inset(r, s * 0.05f), s * 0.17f, Palette::Cream);
}

}  // namespace

void SelectAbilityPopupSprites::Register() {
    // Finding the cabinet stands for finding the whole set, so repeated calls do nothing. New
    // sprites of this set belong after this check, and the cabinet must stay among them.
    if (platform::SpriteLibrary::Find(Cabinet)) return;
    platform::SpriteLibrary::Register({Cabinet, {1000, 1200}, DrawCabinet});
    platform::SpriteLibrary::Register({Marquee, {860, 200}, DrawMarquee});
    platform::SpriteLibrary::Register({ReelStrip, {240, 300}, DrawReelStrip});
    platform::SpriteLibrary::Register({ReelGlass, {240, 300}, DrawReelGlass});
    platform::SpriteLibrary::Register({NamePlate, {280, 84}, DrawNamePlate});
    platform::SpriteLibrary::Register({Glow, {320, 180}, DrawGlow});
    platform::SpriteLibrary::Register({Tray, {600, 110}, DrawTray});
    platform::SpriteLibrary::Register({ListSlot, {150, 150}, DrawListSlot});
}

}  // namespace rg
