/*
 * Paints the building each frame as a recorded back, a live moving shape and a recorded front, in
 * that order, so the flag or the clock hands sit between the two pictures. The public sprite and
 * half width are the input: they pick the style and form the key that decides when the pictures
 * are recorded again. The layers of one style share no computed positions; each calls Measure with
 * the same wall height and adds the same offsets, and that keeps the moving shape in line with the
 * pictures.
 */
#include "level/StationBuildingRenderer.h"

#include "platform/Time.h"

#include <algorithm>
#include <cmath>

namespace rg {

using platform::Color;
using platform::Vector2;
using platform::WorldPainter;

namespace {

// Colours that stay the same whatever the sprite; the rest come from its wall, trim, roof and
// accent. kShine is white at 35% alpha, so the glass shows through it.
const Color kGlass = Color::Hex(0x9FD8E8);
const Color kGlassDark = Color::Hex(0x5E9FB8);
const Color kShine = Color{1, 1, 1, 0.35f};
const Color kInk = Color::Hex(0x2B2D42);
const Color kCream = Color::Hex(0xFFF4DC);
const Color kSafetyLine = Color::Hex(0xF2D64B);

// The wall heights.
constexpr float kCheckpointHeight = 3.9f;
// Counted from the wall's foot, not from the rail top. All layers of a style have to pass the same
// height to Measure, or the flag or hands drift off the recorded parts.
constexpr float kTerminalHeight = 4.6f;
// The checkpoint's lookout stands this far in from the wall's right end.
constexpr float kTowerInset = 2.1f;
// The terminal's clock tower, and its clock's centre above the wall's top.
constexpr float kTowerWidth = 1.9f;
// Places both the recorded dial and the live hands, so a change here moves them together.
constexpr float kClockRise = 2.35f;

// Even spacing of `count` items over [left, right], their centres.
float Slot(float left, float right, int count, int i) {
    // The half step puts items in the middle of equal cells: 3 items over [0, 6] get the centres
    // 1, 3 and 5. `count` must be above 0; the callers use it inside loops that run `count` times.
    return left + (right - left) * (static_cast<float>(i) + 0.5f) / static_cast<float>(count);
}

// The corners go round the outline in order, here bottom left, bottom right, top right, top left;
// a crossed order would not give a convex shape.
void FillQuad(WorldPainter& painter, Vector2 a, Vector2 b, Vector2 c, Vector2 d, Color color) {
    const Vector2 points[] = {a, b, c, d};
    painter.FillConvex(points, color);
}

}  // namespace

void StationBuildingRenderer::Draw(WorldPainter& painter) {
    const Look look{sprite, halfWidth};
    const float seconds = static_cast<float>(time().GameTime());
    const bool checkpoint = sprite.style == StationStyle::Checkpoint;
    // The callback runs when a new recording is needed, not each frame. What it draws may
    // therefore depend on `look` but not on the time, or the picture would go stale.
    back_.Draw(painter, {0, 0}, look, [&](WorldPainter& p) {
        DrawPlatform(p);
        checkpoint ? DrawCheckpointBack(p) : DrawTerminalBack(p);
    });
    // Painted straight to the screen each frame, over the back picture and under the front one.
    checkpoint ? DrawCheckpointFlag(painter, seconds) : DrawTerminalHands(painter, seconds);
    front_.Draw(painter, {0, 0}, look, [&](WorldPainter& p) {
        checkpoint ? DrawCheckpointFront(p) : DrawTerminalFront(p);
    });
}

// Shifts the wall by kStationDepth from the gates' line without changing its size: a half width of
// 4.6 gives a width of 9.2, centred on kStationDepth.x. Callers unpack the result by position, so
// reordering Layout's fields would silently swap their values.
StationBuildingRenderer::Layout StationBuildingRenderer::Measure(float height) const {
    Layout l;
    l.base = kStationDepth.y;
    l.left = -halfWidth + kStationDepth.x;
    l.right = halfWidth + kStationDepth.x;
    l.top = l.base + height;
    l.cx = (l.left + l.right) / 2;
    l.width = l.right - l.left;
    return l;
}

// The platform between the track and the wall, with its yellow edge.
void StationBuildingRenderer::DrawPlatform(WorldPainter& painter) const {
    // The left end stays at the gate while the right end takes the depth shift, so the platform
    // reaches the far end of the set-back wall.
    const float left = -halfWidth, right = halfWidth + kStationDepth.x;
    const Color stone = sprite.style == StationStyle::Checkpoint ? Color::Hex(0xB08968) : Color::Hex(0xB7B7A4);
    // The far edge is moved 0.2 to the right to suggest depth. It also rises 0.05 past the wall's
    // foot, so the wall, painted later, leaves no gap.
    FillQuad(painter, {left, 0.35f}, {right, 0.35f}, {right + 0.2f, kStationDepth.y + 0.05f},
             {left + 0.2f, kStationDepth.y + 0.05f}, stone);
    painter.FillRect({(left + right) / 2, 0.3f}, {right - left, 0.14f}, StationSprite::Tint(stone, 0.75f));
    painter.FillRect({(left + right) / 2 + 0.05f, 0.44f}, {right - left - 0.1f, 0.07f}, kSafetyLine);
}

// A wooden post: plank wall, awning roof with a scalloped edge, shuttered windows, a lookout
// with a flag that flutters on game time.
void StationBuildingRenderer::DrawCheckpointBack(WorldPainter& painter) const {
    const auto [base, left, right, top, cx, width] = Measure(kCheckpointHeight);

    // Lookout tower at the right end, behind the wall.
    const float towerX = right - kTowerInset;
    // The posts run from 0.1 below the wall's top to 2.5 above it. The front wall hides their feet
    // and the cabin, which starts at 2.2, covers their upper ends.
    for (float post : {towerX - 0.75f, towerX + 0.75f}) {
        painter.FillRect({post, top + 1.2f}, {0.22f, 2.6f}, sprite.trim);
    }
    painter.StrokeLine({towerX - 0.75f, top + 0.2f}, {towerX + 0.75f, top + 1.6f}, 0.12f, sprite.trim);
    painter.StrokeLine({towerX + 0.75f, top + 0.2f}, {towerX - 0.75f, top + 1.6f}, 0.12f, sprite.trim);
    painter.FillRect({towerX, top + 2.85f}, {1.9f, 1.3f}, sprite.wall);
    painter.FillRect({towerX, top + 2.85f}, {1.2f, 0.7f}, kGlassDark);
    painter.FillRect({towerX - 0.2f, top + 3.0f}, {0.3f, 0.25f}, kShine);
    const Vector2 towerRoof[] = {{towerX - 1.25f, top + 3.45f}, {towerX + 1.25f, top + 3.45f}, {towerX, top + 4.35f}};
    painter.FillConvex(towerRoof, sprite.roof);

    // Flag pole on the lookout's roof; the flag ripples.
    const float poleX = towerX, poleTop = top + 5.9f;
    // Runs from 4.3 to 5.9 above the wall, starting just under the roof's tip at 4.35.
    // DrawCheckpointFlag repeats the 5.9 and the tower inset, so change them in both places.
    painter.FillRect({poleX, (top + 4.3f + poleTop) / 2}, {0.1f, poleTop - top - 4.3f}, kInk);
    painter.FillCircle({poleX, poleTop + 0.05f}, 0.1f, sprite.accent);
}

void StationBuildingRenderer::DrawCheckpointFlag(WorldPainter& painter, float seconds) const {
    const Layout l = Measure(kCheckpointHeight);
    const float poleX = l.right - kTowerInset, poleTop = l.top + 5.9f;
    const int strips = 6;
    const float flagW = 1.3f, flagH = 0.8f;
    // Cuts the flag into upright strips. Each strip's right edge uses the same x and wave as the
    // next one's left edge, so the strips meet without gaps.
    for (int i = 0; i < strips; ++i) {
        const float x0 = flagW * static_cast<float>(i) / strips, x1 = flagW * static_cast<float>(i + 1) / strips;
        // The swing grows with the distance from the pole: none at x 0, so the flag stays
        // attached, and up to 0.156 at the free end, 1.3 * 0.12. Subtracting x * 3.5 makes the
        // wave run outwards, with a period of about 1.26 seconds.
        const float w0 = std::sin(seconds * 5.0f - x0 * 3.5f) * 0.12f * x0;
        const float w1 = std::sin(seconds * 5.0f - x1 * 3.5f) * 0.12f * x1;
        const Color c = i % 2 == 0 ? sprite.accent : StationSprite::Tint(sprite.accent, 0.85f);
        // The 0.05 is half the pole's width, so the cloth starts at the pole's edge.
        FillQuad(painter, {poleX + 0.05f + x0, poleTop - flagH + w0}, {poleX + 0.05f + x1, poleTop - flagH + w1},
                 {poleX + 0.05f + x1, poleTop + w1}, {poleX + 0.05f + x0, poleTop + w0}, c);
    }
}

void StationBuildingRenderer::DrawCheckpointFront(WorldPainter& painter) const {
    const auto [base, left, right, top, cx, width] = Measure(kCheckpointHeight);

    // Plank wall.
    painter.FillRect({cx, (base + top) / 2}, {width, top - base}, sprite.wall);
    // Plank seams every 0.45; stopping 0.1 short keeps a seam off the right edge.
    for (float x = left + 0.45f; x < right - 0.1f; x += 0.45f) {
        painter.FillRect({x, (base + top) / 2}, {0.05f, top - base}, sprite.wallShade);
    }
    painter.FillRect({cx, base + 0.25f}, {width, 0.5f}, sprite.wallShade);

    // Windows with shutters, high enough to show over the train.
    const int windows = std::max(2, static_cast<int>(width / 2.2f));
    // One window for each full 2.2 of width, but at least 2. A width of 8.7 gives 3, spaced (8.7 -
    // 0.6) / 3 = 2.7 apart; with its shutters a window takes 1.8, so 0.9 of wall stays between
    // them.
    for (int i = 0; i < windows; ++i) {
        const float x = Slot(left + 0.3f, right - 0.3f, windows, i);
        const Vector2 c{x, base + 2.75f};
        painter.FillRect(c, {1.0f, 0.95f}, sprite.trim);
        // Smaller than the trim below it by 0.2 each way, which leaves a frame 0.1 wide. The bars
        // come after the shine so that it does not lighten them.
        painter.FillRect(c, {0.8f, 0.75f}, kGlass);
        painter.FillRect({x - 0.15f, c.y + 0.12f}, {0.25f, 0.3f}, kShine);
        painter.FillRect(c, {0.06f, 0.75f}, sprite.trim);
        painter.FillRect(c, {0.8f, 0.06f}, sprite.trim);
        painter.FillRect({x - 0.72f, c.y}, {0.36f, 0.95f}, sprite.accent);
        painter.FillRect({x + 0.72f, c.y}, {0.36f, 0.95f}, sprite.accent);
    }

    // Awning roof with a scalloped edge in two colours.
    const float roofY = top + 0.55f;
    FillQuad(painter, {left - 0.45f, top + 0.25f}, {right + 0.45f, top + 0.25f}, {right + 0.15f, roofY + 0.45f},
             {left - 0.15f, roofY + 0.45f}, sprite.roof);
    painter.FillRect({cx, top + 0.25f}, {width + 0.9f, 0.14f}, StationSprite::Tint(sprite.roof, 0.7f));
    // Rounding down and then spreading evenly keeps the spacing at 0.6 or more, so arcs of radius
    // 0.3 do not overlap. A width of 8.4 gives 9.3 / 0.6, cut to 15, at 0.62 each.
    const int scallops = static_cast<int>((width + 0.9f) / 0.6f);
    for (int i = 0; i < scallops; ++i) {
        const float x = Slot(left - 0.45f, right + 0.45f, scallops, i);
        painter.FillArc({x, top + 0.2f}, 0, 0.3f, 180, 180, i % 2 == 0 ? kCream : sprite.roof);
    }
    // Its legs stand on the awning.
    for (float x : {cx - 1.5f, cx + 0.3f}) painter.FillRect({x, top + 0.95f}, {0.12f, 1.0f}, sprite.trim);
    // Checkered board on the roof: the mark of a checkpoint.
    const Vector2 board{cx - 0.6f, top + 1.55f};
    // Painted after the legs to cover their upper ends; the legs stand 0.9 to either side of its
    // centre.
    painter.FillRoundedRect(board, {2.4f, 0.95f}, 0.12f, sprite.trim);
    for (int row = 0; row < 2; ++row) {
        for (int col = 0; col < 6; ++col) {
            const Color c = (row + col) % 2 == 0 ? kInk : kCream;
            // The offsets centre the 6 by 2 grid: the first column lies 2.5 squares left of the
            // middle (2.5 * 0.35 = 0.875) and the rows half a square below and above it.
            painter.FillRect({board.x - 0.875f + 0.35f * static_cast<float>(col), board.y - 0.175f + 0.35f * static_cast<float>(row)},
                             {0.35f, 0.35f}, c);
        }
    }
}

// A brick terminal: plinth, arched windows, cornice, pitched roof and a clock tower whose hands
// show the game's clock.
void StationBuildingRenderer::DrawTerminalBack(WorldPainter& painter) const {
    const auto [base, left, right, top, cx, width] = Measure(kTerminalHeight);

    // Clock tower behind the roof.
    const float towerW = kTowerWidth, towerTop = top + 3.4f;
    // Starts at the wall's top, though the front roof later hides the lowest 1.5. The dial's rim
    // ends at 2.35 - 0.72 = 1.63, just clear of that roof.
    painter.FillRect({cx, (top + towerTop) / 2}, {towerW, towerTop - top}, sprite.wall);
    painter.FillRect({cx + towerW * 0.35f, (top + towerTop) / 2}, {towerW * 0.3f, towerTop - top}, sprite.wallShade);
    painter.FillRect({cx, towerTop}, {towerW + 0.3f, 0.25f}, sprite.trim);
    const Vector2 cap[] = {{cx - towerW / 2 - 0.15f, towerTop + 0.1f}, {cx + towerW / 2 + 0.15f, towerTop + 0.1f},
                           {cx, towerTop + 1.4f}};
    painter.FillConvex(cap, sprite.roof);
    painter.FillCircle({cx, towerTop + 1.5f}, 0.14f, sprite.accent);
    const Vector2 clock{cx, top + kClockRise};
    painter.FillCircle(clock, 0.72f, sprite.accent);
    painter.FillCircle(clock, 0.6f, kCream);
    for (int h = 0; h < 12; ++h) {
        // Twelve marks 30 degrees apart, at 0.5 from the centre and so inside the cream face of
        // radius 0.6.
        const Vector2 tick = platform::math::Rotate({0, 0.5f}, 30.0f * static_cast<float>(h));
        painter.FillCircle(clock + tick, 0.04f, kInk);
    }
}

void StationBuildingRenderer::DrawTerminalHands(WorldPainter& painter, float seconds) const {
    const Layout l = Measure(kTerminalHeight);
    const Vector2 clock{l.cx, l.top + kClockRise};
    // The long hand turns 36 degrees a second, one round in 10 seconds, and the short one 3
    // degrees, one round in 120. That keeps a real clock's 12 to 1 ratio, and both point straight
    // up at time 0.
    painter.StrokeLine(clock, clock + platform::math::Rotate({0, 0.45f}, -seconds * 36.0f), 0.07f, kInk);
    painter.StrokeLine(clock, clock + platform::math::Rotate({0, 0.3f}, -seconds * 3.0f), 0.1f, kInk);
    painter.FillCircle(clock, 0.07f, sprite.accent);
}

void StationBuildingRenderer::DrawTerminalFront(WorldPainter& painter) const {
    const auto [base, left, right, top, cx, width] = Measure(kTerminalHeight);
    const float towerW = kTowerWidth;
    const Vector2 clock{cx, top + kClockRise};

    // Pitched roof.
    const float roofTop = top + 1.5f;
    FillQuad(painter, {left - 0.35f, top + 0.2f}, {right + 0.35f, top + 0.2f}, {right - 1.4f, roofTop},
             {left + 1.4f, roofTop}, sprite.roof);
    for (float y = top + 0.55f; y < roofTop - 0.1f; y += 0.35f) {
        // `t` is the height within the roof, 0 at the eaves and 1 at the ridge. Each side moves in
        // by 0.35 + 1.4 = 1.75 over that height, so the tile lines end on the slope; 1.75 must
        // follow the quad's two offsets. At top + 0.9, t is 0.54 and the inset 0.94.
        const float t = (y - top - 0.2f) / (roofTop - top - 0.2f);
        const float inset = 1.75f * t;
        painter.FillRect({cx, y}, {width + 0.7f - 2 * inset, 0.05f}, StationSprite::Tint(sprite.roof, 1.25f));
    }
    painter.FillRect({cx, clock.y - 0.05f}, {towerW, 0.1f}, sprite.trim);

    // Brick wall with a plinth and courses.
    painter.FillRect({cx, (base + top) / 2}, {width, top - base}, sprite.wall);
    for (float y = base + 0.95f; y < top - 0.1f; y += 0.38f) {
        painter.FillRect({cx, y}, {width, 0.04f}, sprite.wallShade);
    }
    painter.FillRect({cx, base + 0.35f}, {width, 0.7f}, StationSprite::Tint(sprite.wallShade, 0.85f));
    painter.FillRect({cx, top}, {width + 0.5f, 0.35f}, sprite.trim);
    painter.FillRect({cx, top - 0.22f}, {width + 0.2f, 0.1f}, StationSprite::Tint(sprite.trim, 0.8f));

    // Tall arched windows.
    const int windows = std::max(3, static_cast<int>(width / 1.5f));
    // A width of 9.2 gives 6 windows, 9.2 / 1.5 rounded down, and a narrow building still gets 3.
    for (int i = 0; i < windows; ++i) {
        const float x = Slot(left + 0.2f, right - 0.2f, windows, i);
        // y1 is where the arch begins: a circle centred there, with a radius of half the
        // rectangle's width, rounds off the top. Trim and glass both do this, 0.45 and 0.35, so
        // the frame stays 0.1 wide round the curve.
        const float y0 = base + 2.1f, y1 = base + 3.4f;
        painter.FillRect({x, (y0 + y1) / 2}, {0.9f, y1 - y0}, sprite.trim);
        painter.FillCircle({x, y1}, 0.45f, sprite.trim);
        painter.FillRect({x, (y0 + y1) / 2 + 0.05f}, {0.7f, y1 - y0 - 0.1f}, kGlass);
        painter.FillCircle({x, y1}, 0.35f, kGlass);
        painter.FillRect({x - 0.15f, y1 - 0.2f}, {0.18f, 0.7f}, kShine);
        // Reaches from y0 + 0.05 to y1 + 0.35, the full height of the glass including the arch.
        painter.FillRect({x, (y0 + y1) / 2 + 0.2f}, {0.05f, y1 - y0 + 0.3f}, sprite.trim);
        painter.FillRect({x, y0 - 0.05f}, {1.05f, 0.14f}, sprite.trim);
    }

    // The terminal's emblem: a gold wheel on a dark plate over the middle window.
    const Vector2 plate{cx, base + 4.2f};
    painter.FillRoundedRect(plate, {1.7f, 0.55f}, 0.12f, sprite.roof);
    // The smaller disc in the plate's colour turns the gold one into a ring.
    painter.FillCircle(plate, 0.22f, sprite.accent);
    painter.FillCircle(plate, 0.1f, sprite.roof);
    painter.FillRect({plate.x - 0.55f, plate.y}, {0.5f, 0.08f}, sprite.accent);
    painter.FillRect({plate.x + 0.55f, plate.y}, {0.5f, 0.08f}, sprite.accent);
}

}  // namespace rg
