#include "platform/ui/UiPainter.h"

#include "platform/render/TextMetrics.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace rg::platform {

UiPainter::UiPainter(DrawList& list, const TextMetrics& metrics, const Affine2D& toScreen, Color tint,
                     ShapeClipper clipper)
    : list_(list), metrics_(metrics), toScreen_(toScreen), tint_(tint), clipper_(std::move(clipper)) {}

float UiPainter::PixelScale() const {
    return (toScreen_.axisX.Magnitude() + toScreen_.axisY.Magnitude()) / 2;
}

Color UiPainter::Tinted(Color c) const {
    return {c.r * tint_.r, c.g * tint_.g, c.b * tint_.b, c.a * tint_.a};
}

int UiPainter::SegmentsFor(float localRadius) const {
    float screenRadius = std::max(1.0f, localRadius * PixelScale());
    return std::clamp(static_cast<int>(std::sqrt(screenRadius) * 4.0f), 12, 96);
}

void UiPainter::Emit(std::span<const Vector2> local, Color tinted) {
    const std::span<Vertex> v = list_.AddFan(local.size(), tinted);
    for (std::size_t i = 0; i < v.size(); ++i) v[i].position = toScreen_.Apply(local[i]);
}

template <typename PointAt> void UiPainter::FillShape(std::size_t count, Color color, PointAt&& pointAt) {
    if (count < 3) return;
    const Color tinted = Tinted(color);
    if (tinted.a <= 0.0f || clipper_.KeepsNothing()) return;
    if (clipper_.KeepsEverything()) {
        const std::span<Vertex> v = list_.AddFan(count, tinted);
        for (std::size_t i = 0; i < v.size(); ++i) v[i].position = toScreen_.Apply(pointAt(i));
        return;
    }
    std::vector<Vector2> local(count);
    for (std::size_t i = 0; i < count; ++i) local[i] = pointAt(i);
    std::vector<std::vector<Vector2>> pieces;
    clipper_.Clip(local, pieces);
    for (const auto& piece : pieces) Emit(piece, tinted);
}

void UiPainter::FillConvex(std::span<const Vector2> points, Color color) {
    FillShape(points.size(), color, [&](std::size_t i) { return points[i]; });
}

void UiPainter::FillRect(const Rect& r, Color color) {
    const Vector2 pts[] = {{r.x, r.y}, {r.Right(), r.y}, {r.Right(), r.Bottom()}, {r.x, r.Bottom()}};
    FillConvex(pts, color);
}

void UiPainter::FillRoundedRect(const Rect& r, float radius, Color color) {
    radius = std::min({radius, r.width / 2, r.height / 2});
    if (radius <= 0.0f) return FillRect(r, color);
    const int perCorner = std::max(3, SegmentsFor(radius) / 4);
    // Corner centres counter-clockwise from the bottom right (local y up).
    const Vector2 centers[4] = {{r.Right() - radius, r.y + radius},
                                {r.Right() - radius, r.Bottom() - radius},
                                {r.x + radius, r.Bottom() - radius},
                                {r.x + radius, r.y + radius}};
    const auto perCornerPoints = static_cast<std::size_t>(perCorner + 1);
    FillShape(perCornerPoints * 4, color, [&](std::size_t k) {
        const std::size_t corner = k / perCornerPoints;
        const float s = static_cast<float>(k % perCornerPoints);
        float start = -90.0f + 90.0f * static_cast<float>(corner);
        float a = (start + 90.0f * s / static_cast<float>(perCorner)) * math::Deg2Rad;
        return Vector2{centers[corner].x + std::cos(a) * radius, centers[corner].y + std::sin(a) * radius};
    });
}

void UiPainter::FillEllipse(Vector2 c, Vector2 radii, Color color) {
    if (radii.x <= 0 || radii.y <= 0) return;
    const int n = SegmentsFor(std::max(radii.x, radii.y));
    FillShape(static_cast<std::size_t>(n), color, [&](std::size_t i) {
        float a = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(n);
        return Vector2{c.x + std::cos(a) * radii.x, c.y + std::sin(a) * radii.y};
    });
}

void UiPainter::FillArc(Vector2 c, float inner, float outer, float start, float sweep, Color color) {
    if (std::abs(sweep) < 1e-3f || outer <= 0) return;
    inner = std::max(0.0f, inner);
    const int full = SegmentsFor(outer);
    const int n = std::max(2, static_cast<int>(std::ceil(static_cast<float>(full) * std::abs(sweep) / 360.0f)));
    for (int i = 0; i < n; ++i) {
        float a0 = (start + sweep * static_cast<float>(i) / static_cast<float>(n)) * math::Deg2Rad;
        float a1 = (start + sweep * static_cast<float>(i + 1) / static_cast<float>(n)) * math::Deg2Rad;
        const Vector2 quad[] = {{c.x + std::cos(a0) * outer, c.y + std::sin(a0) * outer},
                                {c.x + std::cos(a1) * outer, c.y + std::sin(a1) * outer},
                                {c.x + std::cos(a1) * inner, c.y + std::sin(a1) * inner},
                                {c.x + std::cos(a0) * inner, c.y + std::sin(a0) * inner}};
        FillConvex(quad, color);
    }
}

void UiPainter::StrokeLine(Vector2 a, Vector2 b, float width, Color color) {
    Vector2 d = (b - a).Normalized();
    if (d == Vector2{}) return;
    Vector2 n{-d.y * width / 2, d.x * width / 2};
    const Vector2 quad[] = {a + n, b + n, b - n, a - n};
    FillConvex(quad, color);
}

void UiPainter::Text(std::string text, Vector2 anchor, float size, Color color, TextAlign align) {
    Color tinted = Tinted(color);
    if (text.empty() || tinted.a <= 0.0f || size <= 0.0f) return;
    TextRun run;
    run.text = std::move(text);
    run.position = toScreen_.Apply(anchor);
    run.size = size * toScreen_.axisY.Magnitude();
    run.color = tinted;
    run.align = align;
    // Text runs turn counter-clockwise on screen for positive angles, as the node does; screen y
    // points down, hence the minus.
    run.rotationDegrees = -std::atan2(toScreen_.axisX.y, toScreen_.axisX.x) * math::Rad2Deg;
    list_.AddText(std::move(run));
}

}  // namespace rg::platform
