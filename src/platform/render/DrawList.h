#pragma once
// One frame's drawing, in logical screen pixels (y down), in painter's order: batches of coloured
// triangles and runs of text, each under a clip rectangle. Components fill it; a render backend
// draws it. Shapes are built on the CPU so the backend can send few, large geometry batches.

#include "platform/Math.h"
#include "platform/render/Screen.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace rg::platform {

struct Vertex {
    Vector2 position;
    Color color;
};

enum class TextAlign { Left, Center, Right };

// A piece of text without markup; `position` is the left end of its baseline-centred line box
// for Left, its middle for Center and its right end for Right (vertically: the line's centre).
struct TextRun {
    std::string text;  // UTF-8
    Vector2 position;
    float size = 48;   // pixel height of the line
    Color color;
    TextAlign align = TextAlign::Left;
    float rotationDegrees = 0;
};

class DrawList;

// Triangles recorded once around their own origin and drawn again and again elsewhere (a
// background tile): a backend may keep them as a texture, so the shapes cost one copy a frame.
struct PictureUse {
    std::shared_ptr<const DrawList> picture;  // its triangles only; clips and texts are ignored
    Vector2 at;                               // where the picture's origin lands
    float alpha = 1;
};

class DrawList {
public:
    struct Command {
        enum class Kind { Triangles, Text, Picture } kind;
        Rect clip;
        std::uint32_t first = 0;  // Triangles: first index; Text: index into texts; Picture: into pictures
        std::uint32_t count = 0;  // Triangles: index count
    };

    void Clear();

    // Raw geometry: vertices and triangle indices relative to the first vertex given.
    void AddTriangles(std::span<const Vertex> vertices, std::span<const std::uint32_t> indices);
    void FillTriangle(Vector2 a, Vector2 b, Vector2 c, Color color);
    void FillQuad(Vector2 a, Vector2 b, Vector2 c, Vector2 d, Color color);
    void FillRect(const Rect& rect, Color color);
    void FillRoundedRect(const Rect& rect, float radius, Color color);
    // Four corners (top left, top right, bottom right, bottom left) with their own colours.
    void FillGradientRect(const Rect& rect, Color top, Color bottom);
    void FillCircle(Vector2 center, float radius, Color color, int segments = 0);
    void FillEllipse(Vector2 center, Vector2 radii, Color color, int segments = 0);
    // A convex polygon, as a fan.
    void FillConvex(std::span<const Vector2> points, Color color);
    // A convex polygon of `corners` corners in one colour, as a fan, for the caller to place:
    // the returned vertices are valid until the next addition. Empty below three corners.
    std::span<Vertex> AddFan(std::size_t corners, Color color);
    // A band of `pairs` (outer, inner) vertex pairs in one colour, each pair joined to the next
    // by two triangles, and the last to the first when `closed`; for the caller to place, as
    // AddFan. Empty below two pairs.
    std::span<Vertex> AddBand(std::size_t pairs, bool closed, Color color);
    // A ring sector from `startDegrees`, sweeping `sweepDegrees` (positive: clockwise on screen).
    void FillArc(Vector2 center, float innerRadius, float outerRadius, float startDegrees,
                 float sweepDegrees, Color color, int segments = 0);
    void StrokeLine(Vector2 a, Vector2 b, float width, Color color);
    void StrokeCircle(Vector2 center, float radius, float width, Color color, int segments = 0);

    void AddText(TextRun run);
    // Draws `picture` with its origin at `at`; a picture that is the same object as last frame
    // can be drawn from the backend's copy. An empty one is skipped.
    void AddPicture(std::shared_ptr<const DrawList> picture, Vector2 at);
    // Moves everything drawn so far by `by` (recording a picture around its origin).
    void Offset(Vector2 by);

    // Clips everything added until the matching PopClip (nested clips intersect).
    void PushClip(const Rect& rect);
    void PopClip();
    Rect CurrentClip() const;

    const std::vector<Vertex>& Vertices() const { return vertices_; }
    const std::vector<std::uint32_t>& Indices() const { return indices_; }
    const std::vector<TextRun>& Texts() const { return texts_; }
    const std::vector<PictureUse>& Pictures() const { return pictures_; }
    const std::vector<Command>& Commands() const { return commands_; }
    // Where the visible part of the list starts, when opaque rectangles as wide as the screen,
    // drawn later, cover all of it: command `command` from index `index` (a triangle's first;
    // for a command of another kind, its start). Nothing before shows. Nullopt when all may.
    struct Position {
        std::size_t command = 0;
        std::uint32_t index = 0;
    };
    std::optional<Position> FirstVisible() const;
    // Each command's clip inside the screen, less the rows at its top or bottom end that opaque
    // rectangles drawn later cover across the screen's whole width (together, side by side,
    // pictures' included). Covers are shrunk by `margin` for a backend that rounds positions.
    void VisibleClips(float margin, std::vector<Rect>& clips) const;

    // The opaque axis-aligned rectangles among its triangles (a FillRect's pair) at least
    // `minWidth` wide, in drawing order; worked out once until the list changes.
    const std::vector<Rect>& OpaqueRects(float minWidth) const;

    // Its own triangles; a picture's count once per use.
    std::size_t TriangleCount() const;

    // Multiplies the alpha of everything added until the matching PopAlpha (canvas groups).
    void PushAlpha(float alpha);
    void PopAlpha();
    // The alpha everything added now is multiplied by.
    float CurrentAlpha() const { return alphas_.empty() ? 1.0f : alphas_.back(); }

private:
    Command& TrianglesCommand();
    Color Faded(Color c) const;
    static int SegmentsFor(float radius, int requested);
    // Appends `count` vertices in `color` to the current triangles command, which will own the
    // `indexCount` indices added next; returns them with the first one's index.
    std::pair<std::span<Vertex>, std::uint32_t> AddVertices(std::size_t count, Color color, std::size_t indexCount);

    std::vector<Vertex> vertices_;
    std::vector<std::uint32_t> indices_;
    std::vector<TextRun> texts_;
    std::vector<PictureUse> pictures_;
    std::vector<Command> commands_;
    std::vector<Rect> clips_;
    std::vector<float> alphas_;
    mutable std::optional<std::vector<Rect>> opaqueRects_;  // OpaqueRects, while the triangles stay
    mutable float opaqueRectsMinWidth_ = 0;
};

}  // namespace rg::platform
