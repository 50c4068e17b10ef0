/*
 * Draws two rows of hills and the tree clumps on the nearer one, for a tile that LayerArt repeats
 * along x. Both ridges are sums of sines over the tile width, and the same front curve shapes the
 * hill and seats the trees, so the two cannot drift apart.
 */
#include "view/HillsLayer.h"

#include <cmath>
#include <numbers>

namespace rg {

using namespace rg::platform;

namespace {
const Color kBack = Color::Hex(0xA9D3C6);
const Color kFront = Color::Hex(0x86C09A);
const Color kClump = Color::Hex(0x6AA77E);
constexpr float kFoot = -5;  // the ridges reach down behind the nearer layers
constexpr int kStrips = 100;  // per tile
}  // namespace

float HillsLayer::BackRidge(float x) const {
    const float u = 2 * std::numbers::pi_v<float> * x / tileWidth;
    // Stays between 1.2 and 4.0; the front ridge stays between 0.25 and 2.35.
    return 2.6f + 0.9f * std::sin(2 * u + 0.6f) + 0.5f * std::sin(5 * u + 2.1f);
}

float HillsLayer::FrontRidge(float x) const {
    const float u = 2 * std::numbers::pi_v<float> * x / tileWidth;
    return 1.3f + 0.7f * std::sin(3 * u + 1.7f) + 0.35f * std::sin(7 * u + 0.4f);
}

void HillsLayer::Layout() {
    if (laidOutFor_ == tileWidth) return;
    laidOutFor_ = tileWidth;
    clumps_.clear();
    Dice dice(0x41115u);
    for (int i = 0; i < 9; ++i) {
        // One clump per ninth of the tile, kept a tenth away from both slot ends, so clumps spread
        // out evenly and never swap order.
        clumps_.push_back({tileWidth * (static_cast<float>(i) + dice.Range(0.1f, 0.9f)) / 9, dice.Range(0.18f, 0.32f)});
    }
}

void HillsLayer::DrawRidge(WorldPainter& painter, float left, bool front, Color color) const {
    const float step = tileWidth / kStrips;
    for (int i = 0; i < kStrips; ++i) {
        // The first and last strips reach past the tile to hide the seam. The height is taken at
        // the widened x, and as the curve repeats, it matches the neighbour's slope there.
        const float x0 = i == 0 ? -SeamOverlap() : static_cast<float>(i) * step;
        const float x1 = i == kStrips - 1 ? tileWidth + SeamOverlap() : static_cast<float>(i + 1) * step;
        const float y0 = front ? FrontRidge(x0) : BackRidge(x0);
        const float y1 = front ? FrontRidge(x1) : BackRidge(x1);
        const Vector2 strip[] = {{left + x0, kFoot}, {left + x1, kFoot}, {left + x1, y1}, {left + x0, y0}};
        painter.FillConvex(strip, color);
    }
}

void HillsLayer::DrawTile(WorldPainter& painter, float left) {
    Layout();
    DrawRidge(painter, left, false, kBack);
    DrawRidge(painter, left, true, kFront);
    for (const Clump& c : clumps_) {
        // A little wood on the ridge line: three crowns, half sunk into the slope.
        for (int i = -1; i <= 1; ++i) {
            // Each crown takes the ridge height at its own x, so the group follows the slope. For
            // size 0.3 the outer crowns stand 0.33 to either side.
            const float x = c.x + static_cast<float>(i) * c.size * 1.1f;
            const float r = c.size * (i == 0 ? 1.15f : 0.9f);
            painter.FillCircle({left + x, FrontRidge(x) - r * 0.35f}, r, kClump);
        }
    }
}

}  // namespace rg
