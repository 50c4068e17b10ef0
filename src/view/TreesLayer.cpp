/*
 * Draws a meadow strip across the requested x range, then a row of plants for each tile. Layout
 * turns a fixed dice seed into a plant list once per tile width, and DrawTile replays that list
 * shifted by the tile's left edge, so neighbouring tiles look alike. A plant's sizes are fractions
 * of its height, measured up from y 0.
 */
#include "view/TreesLayer.h"

#include <algorithm>

namespace rg {

using namespace rg::platform;

namespace {
const Color kMeadow = Color::Hex(0x8CC26B);
const Color kMeadowEdge = Color::Hex(0x7DB35E);
const Color kTrunk = Color::Hex(0x7A5234);
const Color kLeaves = Color::Hex(0x4F9A4F);
const Color kPine = Color::Hex(0x3F7F52);
const Color kBush = Color::Hex(0x5DA653);

// Darker below 1, lighter toward white above 1.
Color Shaded(Color c, float k) {
    if (k <= 1) return {c.r * k, c.g * k, c.b * k, c.a};
    // The excess over 1 is the share of the way to white: k 1.1 takes a channel of 0.5 to 0.55.
    const float w = k - 1;
    return {c.r + (1 - c.r) * w, c.g + (1 - c.g) * w, c.b + (1 - c.b) * w, c.a};
}
}  // namespace

void TreesLayer::Layout() {
    if (laidOutFor_ == tileWidth) return;
    laidOutFor_ = tileWidth;
    plants_.clear();
    Dice dice(0x7EE5u);
    // Slots are at least 2.5 wide and stretch to fill the tile: width 24 gives 9 slots of about
    // 2.67. The minimum of one keeps the division below valid on narrow tiles.
    const int slots = std::max(1, static_cast<int>(tileWidth / 2.5f));
    const float slot = tileWidth / static_cast<float>(slots);
    for (int i = 0; i < slots; ++i) {
        const float pick = dice.Range(0, 1);
        const Kind kind = pick < 0.5f ? Kind::Round : (pick < 0.8f ? Kind::Pine : Kind::Bush);
        const float height = kind == Kind::Bush ? dice.Range(0.6f, 0.9f) : dice.Range(1.8f, 3.1f);
        // All draws advance the same dice, so adding or reordering one changes the plants that
        // follow.
        plants_.push_back({kind, slot * (static_cast<float>(i) + dice.Range(0.2f, 0.8f)), height,
                           dice.Range(0.9f, 1.1f)});
        // A low bush between the trees now and then.
        if (dice.Range(0, 1) < 0.45f) {
            // An offset above 1 reaches into the next slot, or past the tile's right edge for the
            // last one.
            plants_.push_back({Kind::Bush, slot * (static_cast<float>(i) + dice.Range(0.85f, 1.1f)),
                               dice.Range(0.45f, 0.7f), dice.Range(0.9f, 1.1f)});
        }
    }
    // Bushes stand in front of the trees.
    std::stable_sort(plants_.begin(), plants_.end(),
                     [](const Plant& a, const Plant& b) { return a.kind != Kind::Bush && b.kind == Kind::Bush; });
}

void TreesLayer::DrawBackdrop(WorldPainter& painter, float fromX, float toX) {
    const float mid = (fromX + toX) / 2;
    const float width = toX - fromX;
    painter.FillRect({mid, -2.5f}, {width, 5.0f}, kMeadow);
    painter.FillRect({mid, -0.05f}, {width, 0.18f}, kMeadowEdge);
}

void TreesLayer::DrawRound(WorldPainter& painter, const Plant& p, float x) {
    const float h = p.height;
    const float r = h * 0.3f;
    painter.FillRect({x, h * 0.3f}, {h * 0.09f, h * 0.6f}, kTrunk);
    const Color leaves = Shaded(kLeaves, p.shade);
    painter.FillCircle({x - r * 0.6f, h - r * 1.3f}, r * 0.8f, Shaded(leaves, 0.88f));
    painter.FillCircle({x + r * 0.6f, h - r * 1.25f}, r * 0.8f, Shaded(leaves, 0.88f));
    // Centred one radius below h, so the crown's top is exactly the plant's height. It covers the
    // inner parts of the darker side puffs drawn before it.
    painter.FillCircle({x, h - r}, r, leaves);
    painter.FillCircle({x - r * 0.35f, h - r * 0.7f}, r * 0.35f, Shaded(leaves, 1.18f));
}

void TreesLayer::DrawPine(WorldPainter& painter, const Plant& p, float x) {
    const float h = p.height;
    painter.FillRect({x, h * 0.1f}, {h * 0.08f, h * 0.2f}, kTrunk);
    const Color pine = Shaded(kPine, p.shade);
    for (int tier = 0; tier < 3; ++tier) {
        const float base = h * (0.15f + 0.25f * static_cast<float>(tier));
        const float half = h * (0.3f - 0.07f * static_cast<float>(tier));
        const float top = base + h * 0.42f;
        // The tiers overlap and the last is cut to the plant's height: for h 2 the bases are 0.3,
        // 0.8 and 1.3, the tips 1.14, 1.64 and 2 instead of 2.14.
        const Vector2 tri[] = {{x - half, base}, {x + half, base}, {x, std::min(top, h)}};
        painter.FillConvex(tri, tier == 2 ? Shaded(pine, 1.1f) : pine);
    }
}

void TreesLayer::DrawBush(WorldPainter& painter, const Plant& p, float x) {
    const float h = p.height;
    const Color bush = Shaded(kBush, p.shade);
    painter.FillEllipse({x - h * 0.45f, h * 0.35f}, {h * 0.5f, h * 0.38f}, Shaded(bush, 0.9f));
    painter.FillEllipse({x + h * 0.45f, h * 0.33f}, {h * 0.48f, h * 0.36f}, Shaded(bush, 0.9f));
    painter.FillEllipse({x, h * 0.5f}, {h * 0.6f, h * 0.5f}, bush);
}

void TreesLayer::DrawTile(WorldPainter& painter, float left) {
    Layout();
    for (const Plant& p : plants_) {
        const float x = left + p.x;
        switch (p.kind) {
            case Kind::Round: DrawRound(painter, p, x); break;
            case Kind::Pine: DrawPine(painter, p, x); break;
            case Kind::Bush: DrawBush(painter, p, x); break;
        }
    }
}

}  // namespace rg
