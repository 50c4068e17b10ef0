/*
 * Walks a canvas's subtree into a flat list of graphics in drawing order, then draws that list or
 * hands it to a caller such as a hit test. The walk lays out rectangles and passes placement,
 * alpha, touch and clip state from parent to child, so an entry can be used without looking at its
 * ancestors again. Screen placement comes from the scale factor alone, while SyncPlacement
 * separately keeps the Transform matching the camera's view for code that reads world positions.
 */
#include "platform/ui/Canvas.h"

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/Transform.h"
#include "platform/render/Camera.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiPainter.h"

#include <algorithm>
#include <cmath>

namespace rg::platform {
namespace {

// Without a camera: the default camera's scale, around the origin.
constexpr float kFallbackPixelsPerUnit = 100;

// The upright box around the mapped corners. A 4 x 2 rectangle at the origin turned by 90 degrees
// has corners (0, 0), (0, 4), (-2, 4) and (-2, 0), giving x -2, y 0, width 2, height 4. A mask on
// a rotated node therefore clips to this larger box, not to its slanted edges.
Rect ScreenBounds(const Affine2D& map, const Rect& r) {
    const Vector2 c[] = {map.Apply({r.x, r.y}), map.Apply({r.Right(), r.y}), map.Apply({r.Right(), r.Bottom()}),
                         map.Apply({r.x, r.Bottom()})};
    float minX = c[0].x, maxX = c[0].x, minY = c[0].y, maxY = c[0].y;
    for (Vector2 p : c) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

}  // namespace

struct Canvas::Inherited {
    Affine2D map;
    float alpha = 1;
    bool receivesTouches = true;
    bool clipped = false;
    Rect clip;
};

void Canvas::Visit(const GameObject& node, const RectTransform* parentRect, Inherited state, bool isRoot,
                   std::vector<GraphicEntry>& out) const {
    if (!node.activeInHierarchy() || node.IsDestroyed()) return;
    if (!isRoot && node.GetComponent<Canvas>()) return;  // a layer of its own (hidden when disabled)
    const RectTransform* rect = node.GetComponent<RectTransform>();
    // The parent's rectangle must be laid out first, which the parent-before-child walk ensures.
    if (rect) rect->LayoutFrom(parentRect);
    const Transform& t = node.transform();
    // The root skips its own Transform, because SyncPlacement writes a world placement there that
    // would otherwise be applied on top of the screen mapping.
    state.map = isRoot ? CanvasToScreen()
                       : state.map * Affine2D::FromLocal(t.LocalPosition(), t.LocalEulerAngles().z, t.LocalScale());

    // Walked every frame for every canvas: no lists made.
    node.ForEachComponent<CanvasGroup>([&](const CanvasGroup& group) {
        if (!group.isActiveAndEnabled()) return;
        // Nested groups multiply: 0.5 inside 0.5 leaves 0.25. Clamping keeps a group from
        // brightening what is under it.
        state.alpha *= math::Clamp01(group.alpha);
        state.receivesTouches = state.receivesTouches && group.blocksRaycasts;
    });
    const RectMask* mask = node.GetComponent<RectMask>();
    if (mask && mask->isActiveAndEnabled() && rect) {
        Rect bounds = ScreenBounds(state.map, rect->LocalRect());
        // Nested masks can only shrink the clip. This runs before the node's graphics are listed,
        // so a mask clips its own graphic too.
        state.clip = state.clipped ? Rect::Intersect(state.clip, bounds) : bounds;
        state.clipped = true;
    }
    node.ForEachComponent<Graphic>([&](Graphic& g) {
        if (g.isActiveAndEnabled()) out.push_back({&g, state.map, state.alpha, state.receivesTouches, state.clipped, state.clip});
    });
    // The state is passed by value, so what one child adds does not leak into its siblings.
    for (const Transform* child : t.Children()) Visit(child->gameObject(), rect, state, false, out);
}

float Canvas::ScaleFactor() const {
    const CanvasScaler* scaler = GetComponent<CanvasScaler>();
    return scaler && scaler->enabled() ? scaler->ScaleFactor() : 1.0f;
}

Vector2 Canvas::Size() const { return Screen::Size() / ScaleFactor(); }

Affine2D Canvas::CanvasToScreen() const {
    float k = ScaleFactor();
    // The negative y axis turns y-up canvas units into y-down pixels. With a centre of (540, 960)
    // and a factor of 2, canvas (50, 50) lands on (640, 860); ScreenToCanvas undoes exactly this.
    return {Screen::Center(), {k, 0}, {0, -k}};
}

Vector2 Canvas::ScreenToCanvas(Vector2 screen) const {
    float k = ScaleFactor();
    return {(screen.x - Screen::Center().x) / k, -(screen.y - Screen::Center().y) / k};
}

Canvas* Canvas::Of(const Transform& node) {
    for (const Transform* t = &node; t; t = t->Parent()) {
        if (auto* c = t->gameObject().GetComponent<Canvas>()) return c;
    }
    return nullptr;
}

Vector2 Canvas::WorldToScreen(const Scene& scene, Vector3 world) {
    if (const Camera* camera = Camera::Main(scene)) return camera->WorldToScreen(world);
    return {Screen::Center().x + world.x * kFallbackPixelsPerUnit, Screen::Center().y - world.y * kFallbackPixelsPerUnit};
}

Vector3 Canvas::ScreenToWorld(const Scene& scene, Vector2 screen) {
    if (const Camera* camera = Camera::Main(scene)) return camera->ScreenToWorld(screen);
    return {(screen.x - Screen::Center().x) / kFallbackPixelsPerUnit,
            -(screen.y - Screen::Center().y) / kFallbackPixelsPerUnit, 0};
}

void Canvas::CollectGraphics(std::vector<GraphicEntry>& out) const {
    RectTransform::Of(gameObject());
    Visit(gameObject(), nullptr, {}, true, out);
}

void Canvas::SyncPlacement() {
    const Camera* camera = Camera::Main(scene());
    const Vector3 center = ScreenToWorld(scene(), Screen::Center());
    const float pixelsPerUnit = camera ? camera->PixelsPerUnit() : kFallbackPixelsPerUnit;
    const float unit = ScaleFactor() / pixelsPerUnit;
    Transform& t = transform();
    t.SetPosition({center.x, center.y, 0});
    t.SetEulerAngles({0, 0, 0});
    const Vector3 parentScale = t.Parent() ? t.Parent()->LossyScale() : Vector3::One();
    // The parent's scale is divided out so that the world scale comes to `unit`. A parent axis
    // scaled to about zero cannot be compensated, so the value is kept undivided rather than
    // becoming infinite.
    auto divide = [](float a, float b) { return std::abs(b) < 1e-12f ? a : a / b; };
    t.SetLocalScale({divide(unit, parentScale.x), divide(unit, parentScale.y), 1});
}

void Canvas::Awake() { RectTransform::Of(gameObject()); }

void Canvas::OnEnable() { SyncPlacement(); }

void Canvas::LateUpdate() { SyncPlacement(); }

void Canvas::DrawLayer(DrawList& list, const TextMetrics& metrics) {
    SyncPlacement();
    scratch_.clear();
    CollectGraphics(scratch_);
    for (const GraphicEntry& e : scratch_) {
        // Skipped before any push, so the pushes and pops below stay paired.
        if (e.alpha <= 0.0f) continue;
        if (e.clipped && (e.clip.width <= 0 || e.clip.height <= 0)) continue;
        if (e.clipped) list.PushClip(e.clip);
        const bool faded = e.alpha < 1.0f;
        if (faded) list.PushAlpha(e.alpha);
        UiPainter painter(list, metrics, e.toScreen, e.graphic->DrawColor());
        e.graphic->Populate(painter);
        if (faded) list.PopAlpha();
        if (e.clipped) list.PopClip();
    }
}

}  // namespace rg::platform
