/*
 * Resolves the edge chosen by the subclass constructor to one of UiManager's markers, then
 * combines that marker's world position with the object's own to place it. The markers must be set
 * and laid out by the time Start runs, since nothing here looks at them again. Without a marker
 * the object keeps its position, and the error names the field to set.
 */
#include "view/EdgeBound.h"

#include "ui/UiManager.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Transform.h"
#include "platform/ui/RectTransform.h"

namespace rg {

using namespace rg::platform;

namespace {

const char* FieldName(EdgeBound::Edge edge) {
    switch (edge) {
        case EdgeBound::Edge::Left: return "leftBound";
        case EdgeBound::Edge::Right: return "rightBound";
        case EdgeBound::Edge::Top: return "topBound";
        case EdgeBound::Edge::Bottom: return "botBound";
    }
    return "?";
}

// A UI marker's world position is its pivot through the camera; its layout must be current.
Vector3 MarkerWorldPosition(const Transform& marker) {
    if (const RectTransform* rect = marker.GetComponent<RectTransform>()) return rect->WorldPosition();
    return marker.Position();
}

}  // namespace

void EdgeBound::Start() {
    UiManager& ui = UiManager::Instance();
    Transform* marker = nullptr;
    switch (edge_) {
        case Edge::Left: marker = ui.leftBound.Get(); break;
        case Edge::Right: marker = ui.rightBound.Get(); break;
        case Edge::Top: marker = ui.topBound.Get(); break;
        case Edge::Bottom: marker = ui.botBound.Get(); break;
    }
    if (!marker) {
        Log::Errorf("'{}' is pinned to UiManager.{}, which is not set; it stays where it is",
                    gameObject().Name(), FieldName(edge_));
        return;
    }
    const Vector3 edge = MarkerWorldPosition(*marker);
    const Vector3 own = transform().Position();
    // Only one axis comes from the marker. A left pin with offset {0.6, 0}, marker x -5 and own y
    // 1 lands at (-4.4, 1).
    const bool sideways = edge_ == Edge::Left || edge_ == Edge::Right;
    const float x = (sideways ? edge.x : own.x) + offset.x;
    const float y = (sideways ? own.y : edge.y) + offset.y;
    transform().SetPosition({x, y, 0});
}

}  // namespace rg
