/*
 * Paints the in-level screen's sprites, plus an exit door and the countdown art, as layered vector
 * shapes. Register() gives the SpriteLibrary a name, a reference size and a draw function for
 * each. The functions share nothing but the colours below and the library's palette, and measure
 * everything from the rectangle they receive. Depth comes from stacking: shadow or dark rim first,
 * then a smaller face, then highlights, so reordering the calls would hide parts.
 */
#include "ui/InGamePopupSprites.h"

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
using P = platform::SpriteLibrary::Palette;

constexpr Color kWhite{1, 1, 1, 1};
// Light grey rather than a fixed colour: the image's tint turns it into a darker shade of the
// button's face.
constexpr Color kLip{0.78f, 0.78f, 0.82f, 1};
// Shared by the rail, the marker's ring, the flag pole and parts of the train, so a change here
// shows on all of them.
constexpr Color kRailDark = Color::Hex(0x3A3D55);
constexpr Color kRailSteel = Color::Hex(0xB8C0D0);
constexpr Color kSleeper = Color::Hex(0x8B5E3C);
constexpr Color kTrainRed = Color::Hex(0xE63946);
constexpr Color kTrainDark = Color::Hex(0x9D1B2A);
constexpr Color kWindow = Color::Hex(0xA8DADC);

using namespace sprite_geometry;

void DrawRoundButton(UiPainter& p, const Rect& area) {
    // A round face on a darker lip, tinted by the image, with a soft shine on top.
    const Rect r = Square(area);
    const float radius = r.width / 2;
    const Vector2 c = r.Center();
    p.FillCircle(c + Vector2{0, -radius * 0.04f}, radius * 0.98f, {0, 0, 0, 0.22f});
    // The lip and the face reach the same height at the top (-0.02 + 0.94 and 0.04 + 0.88 are both
    // 0.92), so the lip shows mainly below. At the bottom it stands out by 0.12 of the radius, 8.4
    // on a 140 button.
    p.FillCircle(c + Vector2{0, -radius * 0.02f}, radius * 0.94f, kLip);
    p.FillCircle(c + Vector2{0, radius * 0.04f}, radius * 0.88f, kWhite);
    p.FillEllipse(c + Vector2{0, radius * 0.46f}, {radius * 0.52f, radius * 0.2f}, P::Shine);
}

void DrawCounterPill(UiPainter& p, const Rect& r) {
    // A dark glassy pill the number sits on; the icon overlaps its left end.
    const float radius = r.height / 2;
    p.FillRoundedRect(r, radius, {0.08f, 0.09f, 0.16f, 0.55f});
    const Rect inner{r.x + r.height * 0.08f, r.y + r.height * 0.1f, r.width - r.height * 0.16f, r.height * 0.8f};
    p.FillRoundedRect(inner, inner.height / 2, {0.16f, 0.17f, 0.27f, 0.75f});
    // The shine starts half the inner height in and is a full inner height shorter than the inner
    // pill, so it stays clear of the round ends. At 260 x 84 the inner pill is 246.56 x 67.2 and
    // the shine 179.36 long.
    const Rect shine{inner.x + inner.height * 0.5f, inner.y + inner.height * 0.58f, inner.width - inner.height,
                     inner.height * 0.22f};
    p.FillRoundedRect(shine, shine.height / 2, {1, 1, 1, 0.12f});
}

void DrawRail(UiPainter& p, const Rect& r) {
    // A track seen from the side: a dark bed, sleepers at even steps and one bright steel rail.
    const float h = r.height;
    p.FillRoundedRect(r, h / 2, {0.08f, 0.09f, 0.16f, 0.5f});
    const Rect bed{r.x + h * 0.3f, r.y + h * 0.3f, r.width - h * 0.6f, h * 0.4f};
    p.FillRoundedRect(bed, bed.height / 2, kRailDark);
    // Aims for one gap per 0.9 of the height, rounded down. At 700 x 60 the bed is 664 long, and
    // 664 / 54 gives 12 gaps. The floor of 4 keeps a short rail from looking bare and the division
    // below from meeting zero.
    const int sleepers = std::max(4, static_cast<int>(bed.width / (h * 0.9f)));
    // The count is of gaps, so `<=` draws one sleeper more, 13 for 12 gaps, with one at each end.
    for (int i = 0; i <= sleepers; ++i) {
        // The first and last sleepers stand half a bed height in from the ends, where the rounded
        // corners finish. At 700 x 60 that leaves 640 to share, a step of about 53.3.
        const float x = bed.x + bed.height / 2 + (bed.width - bed.height) * static_cast<float>(i) / sleepers;
        p.FillRect({x - h * 0.06f, bed.y - h * 0.08f, h * 0.12f, bed.height + h * 0.16f}, kSleeper);
    }
    // Painted after the sleepers so that the steel runs across them. The thin highlight that
    // follows, at 0.56 to 0.64 of the bed, falls within the steel's 0.36 to 0.66.
    p.FillRoundedRect({bed.x, bed.y + bed.height * 0.36f, bed.width, bed.height * 0.3f}, bed.height * 0.15f,
                      kRailSteel);
    p.FillRect({bed.x + bed.height / 2, bed.y + bed.height * 0.56f, bed.width - bed.height, bed.height * 0.08f},
               {1, 1, 1, 0.6f});
}

void DrawMarker(UiPainter& p, const Rect& area) {
    // A station stop: a gold disc on a dark ring, with a light centre.
    const Rect r = Square(area);
    const Vector2 c = r.Center();
    const float radius = r.width / 2;
    p.FillCircle(c, radius, kRailDark);
    p.FillCircle(c, radius * 0.78f, P::GoldDark);
    // Raising the gold disc by 0.06 leaves the darker gold thicker below than above: 0.18 of the
    // radius against 0.06, or about 4 and 1.3 on a 44 marker. The light centre moves with it to
    // stay in the middle of the disc.
    p.FillCircle(c + Vector2{0, radius * 0.06f}, radius * 0.66f, P::Gold);
    p.FillCircle(c + Vector2{0, radius * 0.06f}, radius * 0.26f, P::Cream);
}

void DrawFinishFlag(UiPainter& p, const Rect& area) {
    // A chequered flag on a pole, the pole's foot on the rail.
    const Rect r = Square(area);
    p.FillRoundedRect(Part(r, 0.2f, 0.0f, 0.09f, 1.0f), r.width * 0.04f, kRailDark);
    p.FillCircle(At(r, 0.245f, 0.97f), r.width * 0.07f, P::Gold);
    // The cloth starts at 0.29, exactly where the pole ends (0.2 + 0.09).
    const Rect flag = Part(r, 0.29f, 0.46f, 0.62f, 0.44f);
    p.FillRect(flag, kWhite);
    constexpr int kCols = 4, kRows = 3;
    for (int row = 0; row < kRows; ++row) {
        for (int col = 0; col < kCols; ++col) {
            // The white cloth already supplies the light squares, so only cells with an even sum
            // are inked: columns 0 and 2 in the outer rows, 1 and 3 in the middle one.
            if ((row + col) % 2 != 0) continue;
            // The float width is multiplied by `col` before the division. Written as `col / kCols`
            // the integers would divide to 0 and every square would land in the first column.
            p.FillRect({flag.x + flag.width * col / kCols, flag.y + flag.height * row / kRows, flag.width / kCols,
                        flag.height / kRows},
                       P::Ink);
        }
    }
}

void DrawTrainIcon(UiPainter& p, const Rect& r) {
    // A stubby locomotive facing right: boiler, cab, chimney, cow-catcher and three wheels.
    const float w = r.width, h = r.height;
    p.FillRoundedRect(Part(r, 0.06f, 0.22f, 0.88f, 0.12f), h * 0.05f, {0, 0, 0, 0.25f});
    // The dark cab lies behind a slightly smaller red one and shows as an outline. The boiler
    // starts at 0.44, inside the cab, so the two join without a gap.
    p.FillRoundedRect(Part(r, 0.08f, 0.3f, 0.4f, 0.58f), h * 0.08f, kTrainDark);
    p.FillRoundedRect(Part(r, 0.1f, 0.34f, 0.36f, 0.5f), h * 0.07f, kTrainRed);
    p.FillRoundedRect(Part(r, 0.16f, 0.56f, 0.22f, 0.2f), h * 0.04f, kWindow);
    p.FillRoundedRect(Part(r, 0.04f, 0.84f, 0.48f, 0.1f), h * 0.04f, kRailDark);
    p.FillRoundedRect(Part(r, 0.44f, 0.3f, 0.44f, 0.36f), h * 0.16f, kTrainRed);
    p.FillRect(Part(r, 0.44f, 0.56f, 0.44f, 0.06f), {1, 1, 1, 0.3f});
    p.FillRect(Part(r, 0.7f, 0.62f, 0.1f, 0.2f), kRailDark);
    p.FillRect(Part(r, 0.67f, 0.8f, 0.16f, 0.06f), kRailDark);
    p.FillCircle(At(r, 0.9f, 0.5f), h * 0.06f, P::GoldLight);
    const Vector2 catcher[] = {At(r, 0.86f, 0.3f), At(r, 0.98f, 0.18f), At(r, 0.86f, 0.18f)};
    p.FillConvex(catcher, kRailDark);
    for (float u : {0.22f, 0.5f, 0.74f}) {
        const Vector2 c = At(r, u, 0.2f);
        // Wheels are sized by whichever side is tighter, so they stay round and fit. At 96 x 64
        // the limits are 9.6 and 10.88, and 9.6 wins. The 0.17 limit is below the centre's height
        // of 0.2, which keeps the wheels off the bottom edge, and 0.1 of the width keeps
        // neighbours from touching.
        const float radius = std::min(w * 0.1f, h * 0.17f);
        p.FillCircle(c, radius, P::Ink);
        p.FillCircle(c, radius * 0.55f, kRailSteel);
        p.FillCircle(c, radius * 0.2f, P::Ink);
    }
}

void DrawExitDoor(UiPainter& p, const Rect& area) {
    // A half-open door with an arrow leaving through it; white, tinted by the image.
    const Rect r = Square(area);
    p.FillRect(Part(r, 0.14f, 0.1f, 0.44f, 0.06f), kWhite);
    p.FillRect(Part(r, 0.14f, 0.1f, 0.06f, 0.8f), kWhite);
    p.FillRect(Part(r, 0.14f, 0.84f, 0.44f, 0.06f), kWhite);
    // The right side of the frame comes in two pieces, leaving the stretch from 0.32 to 0.68 open.
    // The arrow head has that same height, so the opening and the head should change together.
    p.FillRect(Part(r, 0.52f, 0.1f, 0.06f, 0.22f), kWhite);
    p.FillRect(Part(r, 0.52f, 0.68f, 0.06f, 0.22f), kWhite);
    // The free edge is taller than the hinge edge (0.06 to 0.94 against 0.16 to 0.84), which makes
    // the leaf look swung towards the viewer. It is translucent so that it reads apart from the
    // solid frame.
    const Vector2 leaf[] = {At(r, 0.2f, 0.16f), At(r, 0.44f, 0.06f), At(r, 0.44f, 0.94f), At(r, 0.2f, 0.84f)};
    p.FillConvex(leaf, {1, 1, 1, 0.55f});
    // The shaft runs to 0.8, past the head's base at 0.76, so no seam shows between them.
    p.StrokeLine(At(r, 0.42f, 0.5f), At(r, 0.8f, 0.5f), r.width * 0.09f, kWhite);
    const Vector2 head[] = {At(r, 0.76f, 0.68f), At(r, 0.96f, 0.5f), At(r, 0.76f, 0.32f)};
    p.FillConvex(head, kWhite);
}

void DrawCountdownBadge(UiPainter& p, const Rect& area) {
    // A big gold coin-like disc the number stands on.
    const Rect r = Square(area);
    const Vector2 c = r.Center();
    const float radius = r.width / 2;
    p.FillCircle(c + Vector2{0, -radius * 0.05f}, radius * 0.97f, {0, 0, 0, 0.3f});
    p.FillCircle(c, radius * 0.95f, P::GoldDark);
    // The face sits 0.03 above the rim's centre, leaving 0.12 of the radius as rim below and 0.06
    // above: 21.6 and 10.8 at 360. The thin ring uses the same raised centre to stay even with the
    // face.
    p.FillCircle(c + Vector2{0, radius * 0.03f}, radius * 0.86f, P::Gold);
    p.FillRing(c + Vector2{0, radius * 0.03f}, radius * 0.72f, radius * 0.76f, P::GoldLight);
    p.FillEllipse(c + Vector2{0, radius * 0.48f}, {radius * 0.5f, radius * 0.18f}, P::Shine);
}

void DrawCountdownBurst(UiPainter& p, const Rect& area) {
    // Soft rays around the badge; white, tinted and faded by the image.
    const Rect r = Square(area);
    const Vector2 c = r.Center();
    const float radius = r.width / 2;
    constexpr int kRays = 12;
    for (int i = 0; i < kRays; ++i) {
        const float a = static_cast<float>(i) * 2 * std::numbers::pi_v<float> / kRays;
        // Half a ray's angle. Twelve rays are 30 degrees apart, and 15 x 0.45 = 6.75 makes each
        // one 13.5 wide with 16.5 of gap. At a factor of 1 they would touch and the burst would
        // become a plain disc.
        const float half = std::numbers::pi_v<float> / kRays * 0.45f;
        const Vector2 tri[] = {c, c + Vector2{std::cos(a - half), std::sin(a - half)} * radius,
                               c + Vector2{std::cos(a + half), std::sin(a + half)} * radius};
        p.FillConvex(tri, {1, 1, 1, 0.5f});
    }
    // The glow adds to the rays over the inner 0.6 of the radius, so the burst is strongest near
    // the middle.
    p.FillCircle(c, radius * 0.6f, {1, 1, 1, 0.35f});
}

}  // namespace

void InGamePopupSprites::Register() {
    // Both BuildInGamePopup and BuildTrainProcessUi call this, and the local static lets the first
    // call alone do the work.
    static const bool registered = [] {
        using platform::Sprite;
        using platform::SpriteLibrary;
        SpriteLibrary::Register(Sprite{RoundButton, {140, 140}, DrawRoundButton});
        SpriteLibrary::Register(Sprite{CounterPill, {260, 84}, DrawCounterPill});
        SpriteLibrary::Register(Sprite{Rail, {700, 60}, DrawRail});
        SpriteLibrary::Register(Sprite{Marker, {44, 44}, DrawMarker});
        SpriteLibrary::Register(Sprite{FinishFlag, {64, 64}, DrawFinishFlag});
        // The train is drawn from the full rectangle, not from a centred square, so showing it at
        // proportions other than 96 x 64 would stretch its body.
        SpriteLibrary::Register(Sprite{TrainIcon, {96, 64}, DrawTrainIcon});
        SpriteLibrary::Register(Sprite{ExitDoor, {96, 96}, DrawExitDoor});
        SpriteLibrary::Register(Sprite{CountdownBadge, {360, 360}, DrawCountdownBadge});
        SpriteLibrary::Register(Sprite{CountdownBurst, {640, 640}, DrawCountdownBurst});
        return true;
    }();
    (void)registered;
}

}  // namespace rg
