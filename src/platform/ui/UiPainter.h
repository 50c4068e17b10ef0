#pragma once
// Draws flat shapes and text for one UI graphic, in the node's local units (y up, origin at the
// node's pivot), onto the frame's DrawList. Every colour is multiplied by the painter's tint
// (the graphic's colour and state tint), and every shape is cut to the painter's fill clip, so a
// procedural sprite fills horizontally or radially without knowing about fills.
//
// Local rectangles use Rect with (x, y) as the bottom-left corner, since local y points up.

#include "platform/Math.h"
#include "platform/render/DrawList.h"
#include "platform/ui/Affine2D.h"
#include "platform/ui/ShapeClipper.h"

#include <span>
#include <string>

namespace rg::platform {

class TextMetrics;

class UiPainter {
public:
    UiPainter(DrawList& list, const TextMetrics& metrics, const Affine2D& toScreen,
              Color tint = {}, ShapeClipper clipper = {});

    const Affine2D& ToScreen() const { return toScreen_; }
    // Screen pixels per local unit (the mean of both axes' lengths).
    float PixelScale() const;
    Color Tint() const { return tint_; }
    void SetTint(Color tint) { tint_ = tint; }
    void SetClipper(ShapeClipper clipper) { clipper_ = std::move(clipper); }

    void FillConvex(std::span<const Vector2> points, Color color);
    void FillRect(const Rect& rect, Color color);
    void FillRoundedRect(const Rect& rect, float radius, Color color);
    void FillEllipse(Vector2 center, Vector2 radii, Color color);
    void FillCircle(Vector2 center, float radius, Color color) { FillEllipse(center, {radius, radius}, color); }
    // A ring sector from `startDegrees` sweeping `sweepDegrees`, counter-clockwise for positive
    // sweeps (local y up).
    void FillArc(Vector2 center, float innerRadius, float outerRadius, float startDegrees,
                 float sweepDegrees, Color color);
    void FillRing(Vector2 center, float innerRadius, float outerRadius, Color color) {
        FillArc(center, innerRadius, outerRadius, 0, 360, color);
    }
    void StrokeLine(Vector2 a, Vector2 b, float width, Color color);
    // One line of text `size` local units high, vertically centred on `anchor`; `anchor` is its
    // left end, middle or right end by `align`. Text is not cut by the fill clip.
    void Text(std::string text, Vector2 anchor, float size, Color color, TextAlign align = TextAlign::Left);

    DrawList& List() { return list_; }
    const TextMetrics& Metrics() const { return metrics_; }

private:
    Color Tinted(Color c) const;
    // Screen pixels per local unit along the longer axis: how large a curve shows.
    float CurvePixels() const;
    void Emit(std::span<const Vector2> local, Color tinted);
    // A convex shape of `count` local points, point i at `pointAt(i)`: written straight into the
    // list unless the fill clip cuts it.
    template <typename PointAt> void FillShape(std::size_t count, Color color, PointAt&& pointAt);

    DrawList& list_;
    const TextMetrics& metrics_;
    Affine2D toScreen_;
    Color tint_;
    ShapeClipper clipper_;
};

}  // namespace rg::platform
