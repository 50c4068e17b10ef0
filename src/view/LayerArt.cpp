#include "view/LayerArt.h"

#include "platform/Scene.h"
#include "platform/Transform.h"
#include "platform/render/Camera.h"

#include <algorithm>
#include <cmath>

namespace rg {

using namespace rg::platform;

namespace {
// Far more tiles than a sane scale ever needs; a tiny tile must not stall the frame.
constexpr int kMaxTiles = 64;
}  // namespace

float LayerArt::BoundsWidth() const { return tileWidth * std::fabs(transform().LossyScale().x); }

void LayerArt::Draw(WorldPainter& painter) {
    if (!(tileWidth > 0)) return;
    // The part of the layer the camera sees, in local x (with margin for the shake).
    float fromX = -tileWidth;
    float toX = 2 * tileWidth;
    if (const Camera* camera = Camera::Main(scene())) {
        const Vector3 center = camera->transform().Position();
        const float half = camera->HalfExtents().x + 1;
        const float a = transform().InverseTransformPoint({center.x - half, center.y, 0}).x;
        const float b = transform().InverseTransformPoint({center.x + half, center.y, 0}).x;
        fromX = std::min(a, b);
        toX = std::max(a, b);
    }
    const int first = static_cast<int>(std::floor((fromX - Overhang()) / tileWidth));
    const int last = std::min(first + kMaxTiles, static_cast<int>(std::floor((toX + Overhang()) / tileWidth)));
    // Two logical pixels.
    seam_ = 2 / std::max(1e-3f, PaintAxes::Of(painter).x.Magnitude());
    const auto& backdrop =
        backdrop_.Get(painter, tileWidth, [&](WorldPainter& p) { DrawBackdrop(p, -seam_, tileWidth + seam_); });
    const auto& tile = tile_.Get(painter, tileWidth, [&](WorldPainter& p) { DrawTile(p, 0); });
    for (const auto* picture : {&backdrop, &tile}) {
        for (int i = first; i <= last; ++i) {
            painter.List().AddPicture(*picture, painter.ToScreen({static_cast<float>(i) * tileWidth, 0}));
        }
    }
}

float LayerArt::Dice::Range(float lo, float hi) {
    // xorshift32: tiny, fixed across platforms.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    const float unit = static_cast<float>(state_ >> 8) / static_cast<float>(1u << 24);
    return lo + (hi - lo) * unit;
}

}  // namespace rg
