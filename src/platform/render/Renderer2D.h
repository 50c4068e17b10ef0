#pragma once
// World drawing. A Renderer2D component draws its object's art procedurally through a
// WorldPainter, which maps the object's local units to the logical screen through the camera.
// Renderers are drawn by `sortingOrder`, then hierarchy order; the UI canvases come after.

#include "platform/Component.h"
#include "platform/render/DrawList.h"

#include <span>

namespace rg::platform {

class Camera;
class TextMetrics;

class WorldPainter {
public:
    WorldPainter(DrawList& list, const Camera& camera, const Transform& transform,
                 const TextMetrics& metrics);
    // Draws with `like`'s mapping into another list (recording a picture).
    WorldPainter(DrawList& list, const WorldPainter& like);

    // Local object units to logical screen pixels.
    Vector2 ToScreen(Vector2 local) const;
    // Screen pixels per local unit along x (the object's scale times the camera's).
    float PixelScale() const;

    void FillRect(Vector2 center, Vector2 size, Color color);
    void FillRoundedRect(Vector2 center, Vector2 size, float radius, Color color);
    void FillCircle(Vector2 center, float radius, Color color);
    void FillEllipse(Vector2 center, Vector2 radii, Color color);
    void FillConvex(std::span<const Vector2> localPoints, Color color);
    void FillArc(Vector2 center, float innerRadius, float outerRadius, float startDegrees,
                 float sweepDegrees, Color color);
    void StrokeLine(Vector2 a, Vector2 b, float width, Color color);
    // Text centred on `center`, `height` local units high.
    void Text(std::string text, Vector2 center, float height, Color color,
              TextAlign align = TextAlign::Center);

    DrawList& List() { return list_; }
    const TextMetrics& Metrics() const { return metrics_; }

private:
    DrawList& list_;
    const Camera& camera_;
    const TextMetrics& metrics_;
    // The object's local-to-world map, flattened: world = origin + axisX * x + axisY * y.
    Vector2 origin_, axisX_, axisY_;
};

class Renderer2D : public Component {
public:
    // Found without a cast: every frame's walk looks for them on every object.
    using ListedKind = Renderer2D;
    int sortingOrder = 0;
    virtual void Draw(WorldPainter& painter) = 0;
};

// A screen-space layer (a UI canvas) drawn after the world, by `SortingOrder()`.
class ScreenLayer : public Component {
public:
    virtual int SortingOrder() const { return 0; }
    virtual void DrawLayer(DrawList& list, const TextMetrics& metrics) = 0;
};

}  // namespace rg::platform
