/*
 * Turns shapes given in an object's local units into vertices and text runs in a draw list. The
 * constructor reduces the transform to an origin and two axes, and ToScreen applies these and then
 * the camera to each point. Most fills take a fan of vertices from the list and write the
 * positions in place, while arcs hand the mapping to a curve helper as a callback. Curves get
 * their segment count from their size on screen, so both object scale and camera zoom affect it.
 */
#include "platform/render/Renderer2D.h"

#include "platform/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Curves.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace rg::platform {
namespace {

// Logical pixels per local unit along the longer of the object's axes: a curve's size on screen.
float CurvePixels(Vector2 axisX, Vector2 axisY, const Camera& camera) {
    return std::max(axisX.Magnitude(), axisY.Magnitude()) * camera.PixelsPerUnit();
}

}  // namespace

WorldPainter::WorldPainter(DrawList& list, const Camera& camera, const Transform& transform,
                           const TextMetrics& metrics)
    : list_(list), camera_(camera), metrics_(metrics) {
    // Mapping three points and subtracting the first leaves axes that hold rotation and scale but
    // no translation; z is dropped. The transform is read only here, so moving it later does not
    // affect this painter, whereas the camera is held by reference and must outlive it.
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
    // A corner cannot exceed half the shorter side: size 10 by 4 with radius 3 gives 2. A zero or
    // negative result falls back to the plain rectangle.
    radius = std::min({radius, s.x / 2, s.y / 2});
    if (radius <= 0) return FillRect(c, s, color);
    const curves::RoundedRectOutline outline({c.x - s.x / 2, c.y - s.y / 2, s.x, s.y}, radius,
                                             CurvePixels(axisX_, axisY_, camera_));
    const std::span<Vertex> v = list_.AddFan(outline.Count(), color);
    for (std::size_t k = 0; k < v.size(); ++k) v[k].position = ToScreen(outline(k));
}

void WorldPainter::FillEllipse(Vector2 c, Vector2 r, Color color) {
    const float pixels = CurvePixels(axisX_, axisY_, camera_);
    if (!(std::abs(r.x) * pixels > 0 && std::abs(r.y) * pixels > 0)) return;  // nothing to fill, or NaN
    const int n = curves::Segments(std::max(std::abs(r.x), std::abs(r.y)) * pixels, 360);
    const std::span<Vertex> v = list_.AddFan(static_cast<std::size_t>(n), color);
    for (std::size_t i = 0; i < v.size(); ++i) v[i].position = ToScreen(curves::EllipsePoint(c, r, static_cast<int>(i), n));
}

void WorldPainter::FillCircle(Vector2 c, float radius, Color color) { FillEllipse(c, {radius, radius}, color); }

void WorldPainter::FillArc(Vector2 c, float inner, float outer, float start, float sweep, Color color) {
    const float pixels = CurvePixels(axisX_, axisY_, camera_);
    // Both tests are negated so that NaN also returns. The sweep may be negative, but the outer
    // radius must be positive.
    if (!(std::abs(sweep) >= 1e-3f) || !(outer * pixels > 0)) return;
    curves::FillArc(list_, c, inner, outer, start, sweep, curves::Segments(outer * pixels, sweep), color,
                    [this](Vector2 p) { return ToScreen(p); });
}

void WorldPainter::StrokeLine(Vector2 a, Vector2 b, float width, Color color) {
    Vector2 d = (b - a).Normalized();
    // Half the width, perpendicular to the line: from (0, 0) to (10, 0) with width 2, n is (0, 1)
    // and the quad spans y from 1 to -1.
    Vector2 n{-d.y * width / 2, d.x * width / 2};
    const Vector2 quad[] = {a + n, b + n, b - n, a - n};
    FillConvex(quad, color);
}

void WorldPainter::Text(std::string text, Vector2 center, float height, Color color, TextAlign align) {
    TextRun run;
    run.text = std::move(text);
    run.position = ToScreen(center);
    // The size follows the x axis alone, so stretching an object only along y leaves its text
    // height unchanged.
    run.size = height * PixelScale();
    run.color = color;
    run.align = align;
    // Text turns with its object (counter-clockwise, as seen on screen).
    run.rotationDegrees = std::atan2(axisX_.y, axisX_.x) * math::Rad2Deg;
    list_.AddText(std::move(run));
}

}  // namespace rg::platform
