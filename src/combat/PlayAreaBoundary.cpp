/*
 * Builds four trigger walls around a rectangle, after replacing unusable measures with the
 * defaults. The walls are children of one root placed at the area's centre, so their positions are
 * relative to it and moving the root moves them all.
 */
#include "combat/PlayAreaBoundary.h"

#include "core/Tag.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/Transform.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"

#include <cmath>

namespace rg {

using platform::Vector2;

namespace {

// The finite test is needed for infinity, which passes v > 0; NaN already fails that comparison.
bool Positive(float v) { return std::isfinite(v) && v > 0; }

void Wall(platform::Scene& scene, platform::Transform& parent, const char* name, const char* tag,
          Vector2 at, Vector2 size) {
    platform::GameObject& wall = scene.CreateObject(name, &parent);
    wall.SetTag(tag);
    wall.transform().SetLocalPosition({at.x, at.y, 0});
    // The walls never move, hence a static body; as triggers they report overlaps without blocking
    // anything.
    auto& body = wall.AddComponent<platform::Rigidbody2D>();
    body.SetBodyType(platform::RigidbodyType2D::Static);
    auto& box = wall.AddComponent<platform::BoxCollider2D>();
    box.SetIsTrigger(true);
    box.SetSize(size);
}

}  // namespace

platform::GameObject& PlayAreaBoundary::Build(platform::Scene& scene, platform::Transform* parent, Area area) {
    const Area fallback;
    if (!Positive(area.size.x) || !Positive(area.size.y)) {
        platform::Log::Errorf("PlayAreaBoundary: size ({}, {}) is not positive; using ({}, {})", area.size.x,
                              area.size.y, fallback.size.x, fallback.size.y);
        // One bad side replaces both: a size of (0, 30) becomes (14, 24).
        area.size = fallback.size;
    }
    if (!Positive(area.thickness)) {
        platform::Log::Errorf("PlayAreaBoundary: thickness {} is not positive; using {}", area.thickness,
                              fallback.thickness);
        area.thickness = fallback.thickness;
    }
    platform::Scene::Assembly assembly(scene);
    platform::GameObject& root = scene.CreateObject("Boundaries", parent);
    root.transform().SetLocalPosition({area.center.x, area.center.y, 0});
    const float t = area.thickness;
    const Vector2 half{area.size.x * 0.5f, area.size.y * 0.5f};
    // The top and bottom walls reach over the corners.
    const Vector2 across{area.size.x + 2 * t, t};
    const Vector2 along{t, area.size.y};
    // Half a thickness outward puts each wall's inner face on the area's edge. By default the top
    // wall is centred at y 13 and covers 12 to 14, and is 18 wide; the left one covers x -9 to -7.
    Wall(scene, root.transform(), "Top", Tag::BoundaryDestroy, {0, half.y + t * 0.5f}, across);
    Wall(scene, root.transform(), "Bottom", Tag::BoundaryDestroy, {0, -half.y - t * 0.5f}, across);
    Wall(scene, root.transform(), "Left", Tag::Boundary, {-half.x - t * 0.5f, 0}, along);
    Wall(scene, root.transform(), "Right", Tag::Boundary, {half.x + t * 0.5f, 0}, along);
    return root;
}

}  // namespace rg
