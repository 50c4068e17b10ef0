/*
 * Computes UI node sizes and positions on demand. Reads such as Size, LocalRect and LocalToScreen
 * first call UpdateLayout, which climbs to the nearest canvas or the root and then runs LayoutFrom
 * on the way back down, filling the mutable cache and writing the Transform's x and y. Screen
 * conversions then multiply the Transforms' local placements up to the canvas, so they need a
 * current layout. Setters in screen or world space are converted to an anchored position and end
 * in SetAnchoredPosition.
 */
#include "platform/ui/RectTransform.h"

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/Transform.h"
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <vector>

namespace rg::platform {
namespace {

Affine2D LocalPlacement(const Transform& t) {
    return Affine2D::FromLocal(t.LocalPosition(), t.LocalEulerAngles().z, t.LocalScale());
}

// World x, y to screen pixels, as an affine map.
Affine2D WorldToScreenMap(const Scene& scene) {
    // Three samples fix an affine map: the image of the origin, and the steps to the images of the
    // unit x and y points, which become its axes.
    Vector2 o = Canvas::WorldToScreen(scene, {0, 0, 0});
    return {o, Canvas::WorldToScreen(scene, {1, 0, 0}) - o, Canvas::WorldToScreen(scene, {0, 1, 0}) - o};
}

// `node`'s local units to screen pixels, with the layout as it stands.
Affine2D NodeToScreen(const Transform& node) {
    Affine2D acc;
    // The canvas test comes before the multiplication, so a canvas's own Transform is left out and
    // CanvasToScreen takes its place. Parents multiply on the left: for a node in a panel on a
    // canvas the result is CanvasToScreen * panel * node.
    for (const Transform* t = &node; t; t = t->Parent()) {
        if (const Canvas* canvas = t->gameObject().GetComponent<Canvas>()) return canvas->CanvasToScreen() * acc;
        acc = LocalPlacement(*t) * acc;
    }
    return WorldToScreenMap(node.gameObject().scene()) * acc;
}

}  // namespace

RectTransform& RectTransform::Of(GameObject& object) {
    if (auto* rt = object.GetComponent<RectTransform>()) return *rt;
    return object.AddComponent<RectTransform>();
}

// Null for a root and also for a parent that has no RectTransform. LayoutFrom then works with a
// zero-sized parent, so the anchors add nothing and the size is just sizeDelta.
const RectTransform* RectTransform::ParentRect() const {
    const Transform* parent = transform().Parent();
    return parent ? parent->gameObject().GetComponent<RectTransform>() : nullptr;
}

Canvas* RectTransform::GetCanvas() const { return Canvas::Of(transform()); }

// Top down from the canvas (or the root), so every parent is current before its child.
void RectTransform::LayoutDownTo(const Transform& node) {
    const GameObject& go = node.gameObject();
    const RectTransform* rt = go.GetComponent<RectTransform>();
    // A canvas takes its size from the screen, so nothing above it matters and the climb ends
    // there. Ancestors without a RectTransform are passed through, not treated as an end.
    if (!go.GetComponent<Canvas>() && node.Parent()) LayoutDownTo(*node.Parent());
    if (rt) rt->LayoutFrom(rt->ParentRect());
}

void RectTransform::UpdateLayout() const { LayoutDownTo(transform()); }

void RectTransform::LayoutFrom(const RectTransform* parent) const {
    if (const Canvas* canvas = GetComponent<Canvas>()) {
        // A canvas covers the screen; it places its own Transform.
        size_ = canvas->Size();
        anchored_ = {};
        placed_ = true;
        return;
    }
    const Vector2 ps = parent ? parent->size_ : Vector2{};
    const Vector2 pp = parent ? parent->EffectivePivot() : Vector2{};
    const Vector2 span{(anchorMax.x - anchorMin.x) * ps.x, (anchorMax.y - anchorMin.y) * ps.y};
    size_ = span + sizeDelta;
    // The anchor point measured from the parent's pivot. In a 1080 x 1920 parent with a centred
    // pivot, both anchors at (0.5, 0) give x = -540 + 540 = 0 and y = -960 + 0 = -960.
    const Vector2 point{-pp.x * ps.x + ps.x * anchorMin.x + span.x * pivot.x,
                        -pp.y * ps.y + ps.y * anchorMin.y + span.y * pivot.y};

    Transform& t = transform();
    const Vector3 lp = t.LocalPosition();
    const int parentId = t.Parent() ? t.Parent()->gameObject().GetInstanceID() : 0;
    // On the first layout anchored_ stands and the Transform's position is ignored. Later, an x or
    // y that differs from written_ means somebody else moved the Transform. That move is measured
    // from the old anchorPoint_: with the point at -960, a move to y = -700 gives an offset of
    // 260, which survives even if the parent is resized before this update.
    if (placed_) {
        if (parentId != parentId_) {
            anchored_ = {lp.x - point.x, lp.y - point.y};
        } else if (lp.x != written_.x || lp.y != written_.y) {
            // Moved through the Transform against the layout it saw then.
            anchored_ = {lp.x - anchorPoint_.x, lp.y - anchorPoint_.y};
        }
    }
    anchorPoint_ = point;
    parentId_ = parentId;
    placed_ = true;
    written_ = point + anchored_;
    if (lp.x != written_.x || lp.y != written_.y) t.SetLocalPosition({written_.x, written_.y, lp.z});
}

Vector2 RectTransform::EffectivePivot() const {
    return GetComponent<Canvas>() ? Vector2{0.5f, 0.5f} : pivot;
}

Vector2 RectTransform::AnchoredPosition() const {
    UpdateLayout();
    return anchored_;
}

// The layout runs first so that anchorPoint_ is current. written_ has to change together with the
// Transform, or the next layout would take this write for an outside move. On a canvas the call
// has no effect.
void RectTransform::SetAnchoredPosition(Vector2 position) {
    UpdateLayout();
    if (GetComponent<Canvas>()) return;
    anchored_ = position;
    written_ = anchorPoint_ + position;
    Transform& t = transform();
    t.SetLocalPosition({written_.x, written_.y, t.LocalPosition().z});
}

void RectTransform::StretchToParent() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    sizeDelta = {0, 0};
    SetAnchoredPosition({0, 0});
}

Vector2 RectTransform::Size() const {
    UpdateLayout();
    return size_;
}

void RectTransform::SetSize(Vector2 size) {
    Vector2 ps;
    if (const RectTransform* parent = ParentRect()) {
        parent->UpdateLayout();
        ps = parent->size_;
    }
    // Solves size = span + sizeDelta for the delta. With anchors 0 to 1 in a parent 1080 wide, a
    // width of 900 gives -180.
    sizeDelta = {size.x - (anchorMax.x - anchorMin.x) * ps.x, size.y - (anchorMax.y - anchorMin.y) * ps.y};
    UpdateLayout();
}

Rect RectTransform::LocalRect() const {
    UpdateLayout();
    const Vector2 p = EffectivePivot();
    return {-p.x * size_.x, -p.y * size_.y, size_.x, size_.y};
}

Affine2D RectTransform::LocalToScreen() const {
    UpdateLayout();
    return NodeToScreen(transform());
}

// Does not update the layout itself; ScreenToAnchoredPosition does so before calling it.
Affine2D RectTransform::ParentToScreen() const {
    const Transform* parent = transform().Parent();
    return parent ? NodeToScreen(*parent) : WorldToScreenMap(scene());
}

std::optional<Vector2> RectTransform::ScreenToLocal(Vector2 screen) const {
    return LocalToScreen().Inverse(screen);
}

bool RectTransform::ContainsScreenPoint(Vector2 screen) const {
    auto local = ScreenToLocal(screen);
    return local && LocalRect().Contains(*local);
}

// LocalRect has already updated the layout, so the map can be built directly. All four corners are
// needed because a turned node can have any of them outermost, and the y flip swaps top and
// bottom.
Rect RectTransform::ScreenRect() const {
    const Rect r = LocalRect();
    const Affine2D map = NodeToScreen(transform());
    const Vector2 corners[] = {map.Apply({r.x, r.y}), map.Apply({r.Right(), r.y}),
                               map.Apply({r.Right(), r.Bottom()}), map.Apply({r.x, r.Bottom()})};
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (Vector2 c : corners) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

Vector2 RectTransform::ScreenPosition() const { return LocalToScreen().origin; }

// If the parent's map cannot be inverted, the present anchored position is returned, so
// SetScreenPosition leaves the node where it is.
Vector2 RectTransform::ScreenToAnchoredPosition(Vector2 screen) const {
    UpdateLayout();
    auto local = ParentToScreen().Inverse(screen);
    return local ? *local - anchorPoint_ : anchored_;
}

void RectTransform::SetScreenPosition(Vector2 screen) { SetAnchoredPosition(ScreenToAnchoredPosition(screen)); }

Vector3 RectTransform::WorldPosition() const { return Canvas::ScreenToWorld(scene(), ScreenPosition()); }

void RectTransform::SetWorldPosition(Vector3 world) { SetScreenPosition(Canvas::WorldToScreen(scene(), world)); }

}  // namespace rg::platform
