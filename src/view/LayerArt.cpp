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

// The same size on screen, give or take float noise from where the layer stands.
bool Same(Vector2 a, Vector2 b) {
    const float tolerance = 1e-4f * std::max({1.0f, std::fabs(a.x), std::fabs(a.y)});
    return std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance;
}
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
    Record(painter);
    for (const auto* picture : {&backdrop_, &tile_}) {
        for (int i = first; i <= last; ++i) {
            painter.List().AddPicture(*picture, painter.ToScreen({static_cast<float>(i) * tileWidth, 0}));
        }
    }
}

void LayerArt::Record(WorldPainter& painter) {
    const Vector2 origin = painter.ToScreen({0, 0});
    const Vector2 axisX = painter.ToScreen({1, 0}) - origin;
    const Vector2 axisY = painter.ToScreen({0, 1}) - origin;
    if (tile_ && tileWidthDrawn_ == tileWidth && Same(axisX, tileAxisX_) && Same(axisY, tileAxisY_)) return;
    // New pictures, not the old ones redrawn: a backend's copies of the old ones go with them.
    auto record = [&](auto&& draw) {
        auto list = std::make_shared<DrawList>();
        WorldPainter recorder(*list, painter);
        draw(recorder);
        list->Offset(Vector2{0, 0} - origin);
        return list;
    };
    // Two logical pixels.
    seam_ = 2 / std::max(1e-3f, axisX.Magnitude());
    backdrop_ = record([&](WorldPainter& p) { DrawBackdrop(p, -seam_, tileWidth + seam_); });
    tile_ = record([&](WorldPainter& p) { DrawTile(p, 0); });
    tileAxisX_ = axisX;
    tileAxisY_ = axisY;
    tileWidthDrawn_ = tileWidth;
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
