#pragma once
// The aiming lesson of the first play of level 1, made from the "Tutorial" template over the
// in-level screen. It opens a spotlight around the gun, locks the joystick against touches and
// lets an animated hand press and drag it (one drag per fixed step) so the gun turns by itself.
// A tap on the overlay after the hand has pressed ends it: the lesson is saved as seen, its
// analytics events go out, the overlay goes, the joystick is handed back and the train departs.

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/Routine.h"

namespace rg::platform {
class Animator;
class Button;
class GameObject;
class RectTransform;
class Scene;
class SkeletonGraphic;
class Transform;
}  // namespace rg::platform

namespace rg {

class GameJoystick;

class Tutorial : public platform::Component {
public:
    // Taken from UiManager when the overlay starts.
    platform::Ref<GameJoystick> joystick;
    // From the template.
    platform::Ref<platform::Button> myButton;
    platform::Ref<platform::Animator> handAnim;
    platform::Ref<platform::SkeletonGraphic> handSkeleton;
    platform::Ref<platform::RectTransform> bgRect;
    platform::Ref<platform::Transform> top;
    platform::Ref<platform::Transform> bot;  // a second hand pose kept for the designers
    float moveDuration = 1;                  // kept for the designers
    bool isInTutorial = false;

    using ListedKind = Tutorial;

    // Tuning of the spotlight's opening.
    platform::Vector2 spotlightSize{450, 450};
    float spotlightOpenDuration = 0.5f;
    // Game time before the hand presses; a tap before then is ignored.
    float startDelay = 0.2f;

    void Start() override;

private:
    void OpenSpotlight();
    void PutHandAtTop();
    platform::Routine Demonstrate();
    void EndTutorial();
};

}  // namespace rg
