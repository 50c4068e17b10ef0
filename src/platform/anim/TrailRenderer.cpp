/*
 * Records where an object has been and draws those points as one tapering, fading strip.
 * LateUpdate ages the points, drops expired ones and appends the current position; Draw only reads
 * them, converting world positions to screen pixels and building two vertices per point. Age
 * drives both width and colour.
 */
#include "platform/anim/TrailRenderer.h"

#include "platform/Time.h"
#include "platform/Transform.h"

#include <algorithm>
#include <cmath>

namespace rg::platform {

// A lifetime of 0.5 gives 120 + 2 places; the clamp to 60 seconds caps the request at 14402.
void TrailRenderer::ReserveForLifetime() {
    constexpr float kMaxFramesPerSecond = 240;
    const float life = std::isfinite(lifetime) ? std::clamp(lifetime, 0.0f, 60.0f) : 0.0f;
    points_.reserve(static_cast<std::size_t>(std::ceil(life * kMaxFramesPerSecond)) + 2);
}

void TrailRenderer::LateUpdate() {
    const float delta = time().DeltaTime();
    const float life = std::isfinite(lifetime) ? std::max(0.0f, lifetime) : 0.0f;
    for (Point& p : points_) p.age += delta;
    // Runs before the emitting check, so a trail that has stopped emitting still runs out.
    std::erase_if(points_, [life](const Point& p) { return p.age >= life; });
    if (!emitting || life <= 0) return;
    const Vector3 here = transform().Position();
    const Vector2 head{here.x, here.y};
    // Measured from the last recorded point, so slow movement adds up over frames until it is far
    // enough.
    if (points_.empty() || Vector2::Distance(points_.back().position, head) >= minVertexDistance) {
        points_.push_back({head, 0});
    }
}

void TrailRenderer::Draw(WorldPainter& painter) {
    if (points_.empty()) return;
    std::vector<Vector2> line;  // screen pixels, oldest first
    std::vector<float> share;   // 0 at the head, 1 at the end of a point's life
    // The lower bound keeps the division by `life` below from dividing by zero.
    const float life = std::max(lifetime, 1e-4f);
    auto toScreen = [&](Vector2 world) {
        const Vector3 local = transform().InverseTransformPoint(world);
        return painter.ToScreen({local.x, local.y});
    };
    for (const Point& p : points_) {
        line.push_back(toScreen(p.position));
        share.push_back(math::Clamp01(p.age / life));
    }
    if (emitting) {
        // The head follows the object between recorded points.
        const Vector3 here = transform().Position();
        line.push_back(toScreen({here.x, here.y}));
        share.push_back(0);
    }
    if (line.size() < 2) return;
    const Vector2 origin = points_.back().position;
    // Measures one world unit on screen, so the widths scale with the view.
    const float pixelsPerUnit = (toScreen(origin + Vector2{1, 0}) - toScreen(origin)).Magnitude();
    for (Vector2 p : line) {
        // A single unusable coordinate drops the whole strip for this draw.
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(pixelsPerUnit)) return;
    }

    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
    vertices.reserve(line.size() * 2);
    for (std::size_t i = 0; i < line.size(); ++i) {
        // The first and last points stand in for their missing neighbour; the others take their
        // direction from both sides.
        const Vector2 before = line[i > 0 ? i - 1 : i];
        const Vector2 after = line[i + 1 < line.size() ? i + 1 : i];
        const Vector2 along = (after - before).Normalized();
        const Vector2 across{-along.y, along.x};
        const float t = share[i];
        // With widths 0.15 to 0 and 100 pixels per unit, `half` is 7.5 at the head and 3.75 at t =
        // 0.5.
        const float half = math::Lerp(startWidth, endWidth, t) * pixelsPerUnit / 2;
        const Color color = Color::Lerp(startColor, endColor, t);
        vertices.push_back({line[i] + across * half, color});
        vertices.push_back({line[i] - across * half, color});
        if (i + 1 < line.size()) {
            const auto a = static_cast<std::uint32_t>(i * 2);
            // Point i owns vertices 2i and 2i + 1, so i = 1 joins to the next point with triangles
            // 2, 3, 4 and 3, 5, 4.
            indices.insert(indices.end(), {a, a + 1, a + 2, a + 1, a + 3, a + 2});
        }
    }
    painter.List().AddTriangles(vertices, indices);
}

}  // namespace rg::platform
