#include "platform/render/Renderer2D.h"

#include "platform/Transform.h"
#include "platform/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace rg::platform {

WorldPainter::WorldPainter(DrawList& list, const Camera& camera, const Transform& transform,
                           const TextMetrics& metrics)
    : list_(list), camera_(camera), metrics_(metrics) {
    Vector3 o = transform.TransformPoint({0, 0, 0});
    Vector3 x = transform.TransformPoint({1, 0, 0});
    Vector3 y = transform.TransformPoint({0, 1, 0});
    origin_ = {o.x, o.y};
    axisX_ = Vector2{x.x, x.y} - origin_;
    axisY_ = Vector2{y.x, y.y} - origin_;
}

WorldPainter::WorldPainter(DrawList& list, const WorldPainter& like)
    : list_(list), camera_(like.camera_), metrics_(like.metrics_), origin_(like.origin_), axisX_(like.axisX_),
      axisY_(like.axisY_) {}

Vector2 WorldPainter::ToScreen(Vector2 local) const {
    Vector2 world = origin_ + axisX_ * local.x + axisY_ * local.y;
    return camera_.WorldToScreen({world.x, world.y, 0});
}

float WorldPainter::PixelScale() const { return axisX_.Magnitude() * camera_.PixelsPerUnit(); }

void WorldPainter::FillConvex(std::span<const Vector2> localPoints, Color color) {
    const std::span<Vertex> v = list_.AddFan(localPoints.size(), color);
    for (std::size_t i = 0; i < v.size(); ++i) v[i].position = ToScreen(localPoints[i]);
}

void WorldPainter::FillRect(Vector2 c, Vector2 s, Color color) {
    const Vector2 pts[] = {{c.x - s.x / 2, c.y - s.y / 2},
                           {c.x + s.x / 2, c.y - s.y / 2},
                           {c.x + s.x / 2, c.y + s.y / 2},
                           {c.x - s.x / 2, c.y + s.y / 2}};
    FillConvex(pts, color);
}

void WorldPainter::FillRoundedRect(Vector2 c, Vector2 s, float radius, Color color) {
    radius = std::min({radius, s.x / 2, s.y / 2});
    if (radius <= 0) return FillRect(c, s, color);
    const int perCorner = 5;
    const Vector2 centers[4] = {{c.x + s.x / 2 - radius, c.y + s.y / 2 - radius},
                                {c.x - s.x / 2 + radius, c.y + s.y / 2 - radius},
                                {c.x - s.x / 2 + radius, c.y - s.y / 2 + radius},
                                {c.x + s.x / 2 - radius, c.y - s.y / 2 + radius}};
    const std::span<Vertex> v = list_.AddFan(static_cast<std::size_t>(perCorner + 1) * 4, color);
    std::size_t k = 0;
    for (int corner = 0; corner < 4; ++corner) {
        for (int i = 0; i <= perCorner; ++i) {
            float a = (90.0f * static_cast<float>(corner) + 90.0f * static_cast<float>(i) / perCorner) *
                      math::Deg2Rad;
            v[k++].position =
                ToScreen({centers[corner].x + std::cos(a) * radius, centers[corner].y + std::sin(a) * radius});
        }
    }
}

void WorldPainter::FillEllipse(Vector2 c, Vector2 r, Color color) {
    const int n = std::clamp(static_cast<int>(std::sqrt(std::max(r.x, r.y) * PixelScale()) * 4), 12, 72);
    const std::span<Vertex> v = list_.AddFan(static_cast<std::size_t>(n), color);
    for (std::size_t i = 0; i < v.size(); ++i) {
        float a = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(n);
        v[i].position = ToScreen({c.x + std::cos(a) * r.x, c.y + std::sin(a) * r.y});
    }
}

void WorldPainter::FillCircle(Vector2 c, float radius, Color color) { FillEllipse(c, {radius, radius}, color); }

void WorldPainter::FillArc(Vector2 c, float inner, float outer, float start, float sweep, Color color) {
    const int n = std::max(2, static_cast<int>(std::abs(sweep) / 10.0f));
    const std::span<Vertex> v = list_.AddBand(static_cast<std::size_t>(n + 1), false, color);
    for (int i = 0; i <= n; ++i) {
        float a = (start + sweep * static_cast<float>(i) / n) * math::Deg2Rad;
        v[static_cast<std::size_t>(i) * 2].position = ToScreen({c.x + std::cos(a) * outer, c.y + std::sin(a) * outer});
        v[static_cast<std::size_t>(i) * 2 + 1].position = ToScreen({c.x + std::cos(a) * inner, c.y + std::sin(a) * inner});
    }
}

void WorldPainter::StrokeLine(Vector2 a, Vector2 b, float width, Color color) {
    Vector2 d = (b - a).Normalized();
    Vector2 n{-d.y * width / 2, d.x * width / 2};
    const Vector2 quad[] = {a + n, b + n, b - n, a - n};
    FillConvex(quad, color);
}

void WorldPainter::Text(std::string text, Vector2 center, float height, Color color, TextAlign align) {
    TextRun run;
    run.text = std::move(text);
    run.position = ToScreen(center);
    run.size = height * PixelScale();
    run.color = color;
    run.align = align;
    // Text turns with its object (counter-clockwise, as seen on screen).
    run.rotationDegrees = std::atan2(axisX_.y, axisX_.x) * math::Rad2Deg;
    list_.AddText(std::move(run));
}

}  // namespace rg::platform
