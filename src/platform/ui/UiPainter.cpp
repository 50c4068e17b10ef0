/*
 * Turns each fill into convex outlines in local units, tints the colour, cuts the outline to the
 * fill clip and writes screen-space fans to the draw list. Rectangles, lines and clipped arc
 * pieces go through FillConvex, which joins rounded rectangles and ellipses in FillShape. An arc
 * that needs no cutting goes straight to the curve code instead, and text becomes one run that
 * bypasses the clip. Transform, tint and clipper are shared state read at each call, so a new tint
 * or clipper affects only later shapes.
 */
#include "platform/ui/UiPainter.h"

#include "platform/render/Curves.h"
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

// Curves take their segment count from the longer axis: with axis lengths 2 and 1 this gives 2,
// where the mean of 1.5 would leave the stretched side coarser.
float UiPainter::CurvePixels() const {
    return std::max(toScreen_.axisX.Magnitude(), toScreen_.axisY.Magnitude());
}

void UiPainter::Emit(std::span<const Vector2> local, Color tinted) {
    const std::span<Vertex> v = list_.AddFan(local.size(), tinted);
    for (std::size_t i = 0; i < v.size(); ++i) v[i].position = toScreen_.Apply(local[i]);
}

template <typename PointAt> void UiPainter::FillShape(std::size_t count, Color color, PointAt&& pointAt) {
    if (count < 3) return;
    const Color tinted = Tinted(color);
    // Tested after tinting, so a graphic faded to zero alpha adds no vertices even when the
    // shape's own colour is opaque.
    if (tinted.a <= 0.0f || clipper_.KeepsNothing()) return;
    if (clipper_.KeepsEverything()) {
        const std::span<Vertex> v = list_.AddFan(count, tinted);
        for (std::size_t i = 0; i < v.size(); ++i) v[i].position = toScreen_.Apply(pointAt(i));
        return;
    }
    // The clipper works in local units on the whole outline, so the points are gathered first and
    // transformed only in Emit, once per surviving piece.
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
    // Corners may not overlap: a 100 x 40 rectangle asked for radius 30 gets 20, which makes its
    // short ends half circles.
    radius = std::min({radius, r.width / 2, r.height / 2});
    if (radius <= 0.0f) return FillRect(r, color);
    const curves::RoundedRectOutline outline(r, radius, CurvePixels());
    FillShape(outline.Count(), color, outline);
}

void UiPainter::FillEllipse(Vector2 c, Vector2 radii, Color color) {
    // Written as a negated test so that NaN radii are rejected along with zero and negative ones.
    if (!(radii.x > 0 && radii.y > 0)) return;
    const int n = curves::Segments(std::max(radii.x, radii.y) * CurvePixels(), 360);
    FillShape(static_cast<std::size_t>(n), color,
              [&](std::size_t i) { return curves::EllipsePoint(c, radii, static_cast<int>(i), n); });
}

void UiPainter::FillArc(Vector2 c, float inner, float outer, float start, float sweep, Color color) {
    if (!(std::abs(sweep) >= 1e-3f) || !(outer > 0)) return;
    inner = std::max(0.0f, inner);
    const int n = curves::Segments(outer * CurvePixels(), sweep);
    const Color tinted = Tinted(color);
    if (tinted.a <= 0.0f || clipper_.KeepsNothing()) return;
    if (clipper_.KeepsEverything()) {
        curves::FillArc(list_, c, inner, outer, start, sweep, n, tinted, [this](Vector2 p) { return toScreen_.Apply(p); });
        return;
    }
    // The fill clip cuts convex pieces: the sector goes to it a piece at a time.
    const float turn = std::min(std::abs(sweep), 360.0f) * (sweep < 0 ? -1.0f : 1.0f);
    for (int i = 0; i < n; ++i) {
        // Runs forward along the outer edge and back along the inner one, so the outline does not
        // cross itself. Step i + 1 here is step i of the next piece, so neighbours share their
        // edge.
        const Vector2 quad[] = {curves::ArcPoint(c, outer, start, turn, i, n), curves::ArcPoint(c, outer, start, turn, i + 1, n),
                                curves::ArcPoint(c, inner, start, turn, i + 1, n), curves::ArcPoint(c, inner, start, turn, i, n)};
        // Takes the untinted colour, because FillConvex tints it; passing the tinted one would
        // apply the tint twice.
        FillConvex(quad, color);
    }
}

void UiPainter::StrokeLine(Vector2 a, Vector2 b, float width, Color color) {
    Vector2 d = (b - a).Normalized();
    if (d == Vector2{}) return;
    // Half the width to each side: from (0,0) to (10,0) at width 4, n is (0,2) and the quad spans
    // y from -2 to 2, ending flat at both points.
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
