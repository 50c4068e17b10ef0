#pragma once
// Builds the "Tutorial" template: a full-screen root that swallows touches and carries the
// Tutorial component, the spotlight with its dim layer, the hand's start and second poses, the
// animated hand with its line, and the tap area over the joystick's zone, so only a tap where
// the player will aim ends the lesson. The game registers it in the scene's resources once, and
// the level start copies it.
//
//   RegisterTutorial(resources);   // at scene assembly
//   Resources::Of(scene)->Load<Tutorial>("Tutorial")

#include "platform/Math.h"
#include "platform/Prefab.h"

namespace rg::platform {
class Resources;
class Scene;
class Transform;
}  // namespace rg::platform

namespace rg {

class Tutorial;

struct TutorialLayout {
    // The hand's start point ("top") and second pose ("bot"), from the parent's bottom centre;
    // the start sits over the middle of the joystick's touch area.
    platform::Vector2 handStart{0, 380};
    platform::Vector2 handSecond{0, 220};
    float touchLength = 0.35f;  // the hand's press
    float idleLength = 1.2f;
    float moveLength = 2.4f;  // one sweep of the hand
    platform::Vector2 moveReach{140, 140};
    // The line's centre, from the parent's bottom centre: over the hand's sweep and the ring.
    platform::Vector2 hintPosition{0, 690};
    float hintSize = 60;
};

// The string table's key of the line over the hand.
inline constexpr const char* kDragToAimKey = "tutorial.drag_to_aim";

inline constexpr const char* kTutorialResourceName = "Tutorial";

Tutorial& BuildTutorial(platform::Scene& scene, platform::Transform* parent, const TutorialLayout& layout = {});
platform::Prefab<Tutorial> TutorialPrefab(TutorialLayout layout = {});
// Stores the template under "Tutorial".
void RegisterTutorial(platform::Resources& resources, TutorialLayout layout = {});

}  // namespace rg
