#pragma once
// A streak behind a moving object: the object's recent world positions, each kept for
// `lifetime` seconds of game time, drawn as a strip that narrows and fades towards its tail.
// With `emitting` off no new points are added and the strip fades away; Clear drops it at once
// (before a pooled object is reused elsewhere, so no streak joins its old and new places).
//
//   trail.Clear();
//   trail.emitting = true;

#include "platform/Math.h"
#include "platform/render/Renderer2D.h"

#include <vector>

namespace rg::platform {

class TrailRenderer : public Renderer2D {
public:
    float lifetime = 0.3f;  // seconds a point stays
    float startWidth = 0.15f;  // world units at the head
    float endWidth = 0;        // at the tail
    Color startColor{1, 1, 1, 0.8f};
    Color endColor{1, 1, 1, 0};
    bool emitting = true;
    float minVertexDistance = 0.05f;  // world units the object moves before a new point

    struct Point {
        Vector2 position;  // world
        float age = 0;
    };

    void Clear() { points_.clear(); }
    // Makes room, once `lifetime` is set, for a point a frame at up to 240 frames a second, so a
    // streak made behind a loading screen never grows its list in play.
    void ReserveForLifetime();
    int PointCount() const { return static_cast<int>(points_.size()); }
    // Oldest first.
    const std::vector<Point>& Points() const { return points_; }

    void OnDisable() override { Clear(); }
    // After the frame's movement and tweens, so the head is where the object ends up.
    void LateUpdate() override;
    void Draw(WorldPainter& painter) override;

private:
    std::vector<Point> points_;
};

}  // namespace rg::platform
