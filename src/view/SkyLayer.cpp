/*
 * Paints a gradient strip over the requested x range, then four clouds per tile, shifted by the
 * tile's left edge. The clouds come from a fixed dice seed and are kept until tileWidth changes,
 * so every tile repeats the same sky.
 */
#include "view/SkyLayer.h"

#include <algorithm>
#include <cmath>

namespace rg {

using namespace rg::platform;

namespace {
const Color kZenith = Color::Hex(0x79C2E6);
const Color kHorizon = Color::Hex(0xE3F4F0);
const Color kCloud = Color::Hex(0xFFFFFF);
const Color kCloudShade = Color::Hex(0xDCEEF5);
constexpr float kTop = 14;
constexpr float kBottom = -4;
}  // namespace

void SkyLayer::Layout() {
    if (laidOutFor_ == tileWidth) return;
    laidOutFor_ = tileWidth;
    clouds_.clear();
    Dice dice(0x5C1E5u);
    const int count = 4;
    for (int i = 0; i < count; ++i) {
        const float slot = tileWidth / count;
        // One cloud per slot: at width 20, cloud 2 lands between x 10.5 and 13. Braces evaluate
        // left to right, which fixes the order of the dice draws.
        clouds_.push_back({slot * (static_cast<float>(i) + dice.Range(0.1f, 0.6f)),
                           dice.Range(3.5f, 9.0f), dice.Range(0.7f, 1.25f)});
    }
}

void SkyLayer::DrawBackdrop(WorldPainter& painter, float fromX, float toX) {
    const Vector2 a = painter.ToScreen({fromX, kTop});
    const Vector2 b = painter.ToScreen({toX, kBottom});
    // min and abs give a positive size whichever way ToScreen orients the axes.
    const Rect rect{std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
    painter.List().FillGradientRect(rect, kZenith, kHorizon);
}

void SkyLayer::DrawTile(WorldPainter& painter, float left) {
    Layout();
    for (const Cloud& c : clouds_) {
        const Vector2 at{left + c.x, c.y};
        const float s = c.size;
        // A flat-bottomed cluster: a long base with three puffs on top, a pale shade below.
        painter.FillRoundedRect({at.x, at.y - 0.12f * s}, {3.2f * s, 0.5f * s}, 0.25f * s, kCloudShade);
        // Drawn over the shade, which shows only as a 0.07 * s rim below.
        painter.FillRoundedRect({at.x, at.y}, {3.2f * s, 0.6f * s}, 0.3f * s, kCloud);
        painter.FillCircle({at.x - 0.8f * s, at.y + 0.3f * s}, 0.55f * s, kCloud);
        painter.FillCircle({at.x + 0.05f * s, at.y + 0.55f * s}, 0.8f * s, kCloud);
        painter.FillCircle({at.x + 0.85f * s, at.y + 0.3f * s}, 0.5f * s, kCloud);
    }
}

}  // namespace rg
