#pragma once
// The walls around the play area that put bullets away: four static box triggers just outside
// it, the top and bottom tagged "BoundaryDestroy" and the sides "Boundary" (bullets treat both
// the same). Bullets have no lifetime of their own, so the area must hold every place a bullet
// can be fired from.
//
//   PlayAreaBoundary::Build(scene, &world.transform(), {});   // the default area

#include "platform/Math.h"


namespace rg::platform {
class GameObject;
class Scene;
class Transform;
}  // namespace rg::platform

namespace rg {

struct PlayAreaBoundary {
    struct Area {
        platform::Vector2 center{0, 0};
        // Wider than the 10.8 x 19.2 view, so bats shooting from its edge are inside.
        platform::Vector2 size{14, 24};
        // Thicker than the distance a fast bullet covers in one step.
        float thickness = 2;
    };

    // The root "Boundaries" object; its four walls are children: top, bottom, left, right.
    // A size or thickness that is not positive and finite is refused with an error line and
    // the default used instead.
    static platform::GameObject& Build(platform::Scene& scene, platform::Transform* parent, Area area);
};

}  // namespace rg
