#pragma once
// The root of a tree of UI nodes, drawn over the world as one screen layer. Canvases are drawn
// by `sortingOrder` (higher on top); inside one, nodes are drawn depth first in sibling order,
// so a later sibling draws over an earlier one and over its parent. The canvas covers the whole
// logical screen: its size in canvas units is the screen's size divided by the scale factor of
// a CanvasScaler on the same object (1 without one). Canvas units have y up and their origin at
// the screen's centre.
//
// The canvas keeps its own Transform over the main camera's view (position, no rotation, a scale
// of canvas units to world units), so the world positions of its nodes are their screen points
// through the camera. It does so when enabled, every LateUpdate and before drawing. Without a
// camera the world is taken as 100 logical pixels per world unit around the origin.
//
// A Canvas on an object inside another canvas's tree is a canvas of its own: the outer one skips
// that subtree, which shows only while the inner canvas is enabled.
//
//   GameObject& root = scene.CreateObject("Canvas");
//   root.AddComponent<Canvas>().sortingOrder = 10;
//   root.AddComponent<CanvasScaler>();

#include "platform/Math.h"
#include "platform/render/Renderer2D.h"
#include "platform/render/Screen.h"
#include "platform/ui/Affine2D.h"

#include <vector>

namespace rg::platform {

class GameObject;
class Graphic;
class RectTransform;
class Scene;
class Transform;

class Canvas final : public ScreenLayer {
public:
    int sortingOrder = 0;

    using ListedKind = Canvas;

    // One graphic in drawing order, with what its ancestors impose on it.
    struct GraphicEntry {
        Graphic* graphic = nullptr;
        Affine2D toScreen;       // the graphic's local units to screen pixels
        float alpha = 1;         // product of the canvas groups above it
        bool receivesTouches = true;  // every canvas group above blocks raycasts
        bool clipped = false;    // inside a RectMask
        Rect clip;               // the masks' screen rectangle when clipped
    };

    int SortingOrder() const override { return sortingOrder; }
    float ScaleFactor() const;
    // The canvas's size in canvas units.
    Vector2 Size() const;
    Affine2D CanvasToScreen() const;
    Vector2 ScreenToCanvas(Vector2 screen) const;

    // Lays out the tree and lists its active graphics in drawing order.
    void CollectGraphics(std::vector<GraphicEntry>& out) const;
    // Places this object's Transform over the camera's view (see above).
    void SyncPlacement();

    void Awake() override;
    void OnEnable() override;
    void LateUpdate() override;
    void DrawLayer(DrawList& list, const TextMetrics& metrics) override;

    // The nearest canvas on `node` or its ancestors, or null.
    static Canvas* Of(const Transform& node);
    // World and screen through the scene's main camera (or the fallback above).
    static Vector2 WorldToScreen(const Scene& scene, Vector3 world);
    static Vector3 ScreenToWorld(const Scene& scene, Vector2 screen);

private:
    struct Inherited;  // what a node passes down to its children during the walk
    void Visit(const GameObject& node, const RectTransform* parentRect, Inherited state, bool isRoot,
               std::vector<GraphicEntry>& out) const;

    mutable std::vector<GraphicEntry> scratch_;
};

}  // namespace rg::platform
