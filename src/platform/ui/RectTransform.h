#pragma once
// Where a UI node sits and how big it is, relative to its parent's rectangle: anchors (fractions
// of the parent's rectangle), a pivot (fraction of its own), an anchored position (the pivot's
// offset from the anchors) and a size delta (the size beyond what the anchors span). Sizes and
// positions are in canvas units with y up, like the world; with the 1080 x 1920 reference a
// canvas unit is one logical pixel. A node's local space has its origin at its pivot, and its
// rectangle is LocalRect(). Every UI node also has a world position: its pivot's screen point
// through the main camera, readable and settable.
//
// How it relates to the Transform: the RectTransform is the source of truth for layout, and it
// writes the Transform's local x and y (anchor point + anchored position, in the parent's local
// space) whenever the layout is brought up to date: before every draw and hit test and in every
// read below. The Transform's rotation and scale therefore turn and scale UI nodes and their
// children, and because the canvas places its own Transform over the camera's view, the
// Transform's world position of a UI node is its world position too. A move made through the
// Transform (SetPosition, a position tween) is taken over as the new anchored position at the
// next update; a new parent keeps the node's local position and derives the anchored position
// from it. When a RectTransform is added, its anchored position (0 unless set) wins over the
// Transform's earlier local position.
//
//   auto& rt = RectTransform::Of(go);
//   rt.anchorMin = rt.anchorMax = {0.5f, 0};   // bottom centre of the parent
//   rt.pivot = {0.5f, 0};
//   rt.sizeDelta = {360, 120};
//   rt.SetAnchoredPosition({0, 200});           // 200 up from the parent's bottom edge

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/render/Screen.h"
#include "platform/ui/Affine2D.h"

#include <optional>

namespace rg::platform {

class Canvas;
class GameObject;

class RectTransform final : public Component {
public:
    using ListedKind = RectTransform;

    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 sizeDelta{100, 100};

    // The object's RectTransform, added when it has none.
    static RectTransform& Of(GameObject& object);

    Vector2 AnchoredPosition() const;
    void SetAnchoredPosition(Vector2 position);
    // Anchors spanning the whole parent, no size delta, no offset: fills the parent.
    void StretchToParent();

    // The rectangle's size in canvas units.
    Vector2 Size() const;
    // Sets the size delta so the rectangle has `size` with the current anchors.
    void SetSize(Vector2 size);
    // The rectangle in local units: (x, y) its bottom-left corner relative to the pivot.
    Rect LocalRect() const;

    // Local units to logical screen pixels (y down).
    Affine2D LocalToScreen() const;
    // The local point that shows at `screen`; empty when the node is scaled to nothing.
    std::optional<Vector2> ScreenToLocal(Vector2 screen) const;
    bool ContainsScreenPoint(Vector2 screen) const;
    // The axis-aligned bounds of the rectangle on the logical screen.
    Rect ScreenRect() const;
    // The pivot's screen point; setting it moves the anchored position.
    Vector2 ScreenPosition() const;
    void SetScreenPosition(Vector2 screen);
    // The anchored position that puts the pivot at `screen`.
    Vector2 ScreenToAnchoredPosition(Vector2 screen) const;

    // The pivot's screen point through the main camera (z 0).
    Vector3 WorldPosition() const;
    void SetWorldPosition(Vector3 world);

    // The nearest canvas on this object or above it, or null.
    Canvas* GetCanvas() const;

    // Brings this node's layout up to date with its parent's (its ancestors first).
    void UpdateLayout() const;

private:
    friend class Canvas;

    // The layout step for one node once its parent is up to date (`parent` may be null).
    void LayoutFrom(const RectTransform* parent) const;
    static void LayoutDownTo(const Transform& node);
    const RectTransform* ParentRect() const;
    Affine2D ParentToScreen() const;
    // A canvas's own rectangle is centred whatever its pivot field says.
    Vector2 EffectivePivot() const;

    mutable Vector2 size_{100, 100};
    mutable Vector2 anchored_{0, 0};
    mutable Vector2 anchorPoint_{0, 0};  // where the anchors put the pivot, parent local space
    mutable Vector2 written_{0, 0};      // the local x, y last written to the Transform
    mutable int parentId_ = 0;           // instance id of the parent at the last update
    mutable bool placed_ = false;
};

}  // namespace rg::platform
