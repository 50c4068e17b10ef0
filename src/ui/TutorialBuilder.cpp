/*
 * Puts the lesson's overlay together in code and wraps that builder as a prefab for the scene's
 * resources. BuildTutorial creates the nodes back to front, then adds the Tutorial component to
 * the root and points its fields at them. RegisterTutorial stores the prefab made by
 * TutorialPrefab, which keeps its own copy of the layout for later builds. Node nesting and clip
 * names are a contract with Tutorial, which walks parents and plays clips by name.
 */
#include "ui/TutorialBuilder.h"

#include "combat/GameJoystick.h"
#include "ui/HomeLayout.h"
#include "ui/Tutorial.h"
#include "ui/TutorialDim.h"
#include "ui/TutorialHandGraphic.h"
#include "ui/TutorialHandMotion.h"
#include "ui/UiStyle.h"

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/anim/Animator.h"
#include "platform/anim/SkeletonData.h"
#include "platform/anim/SkeletonGraphic.h"
#include "platform/assets/Resources.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

#include <memory>

namespace rg {

using platform::GameObject;
using platform::RectTransform;
using platform::Vector2;

using home_layout::Placed;

Tutorial& BuildTutorial(platform::Scene& scene, platform::Transform* parent, const TutorialLayout& layout) {
    GameObject& root = scene.CreateObject(kTutorialResourceName, parent);
    RectTransform::Of(root).StretchToParent();
    // Invisible; it keeps the screens under the lesson from taking taps meanwhile.
    root.AddComponent<platform::Image>().color = {1, 1, 1, 0};

    // This size and the dim layer's are starting values; Tutorial resizes both when it opens the
    // spotlight. It finds the spotlight as the dim layer's parent, so keep the nesting.
    GameObject& spotlight = Placed(scene, "Spotlight", root.transform(), {0.5f, 0.5f}, {450, 450}, {0, 0});
    GameObject& dim = Placed(scene, "Background", spotlight.transform(), {0.5f, 0.5f}, {1080, 2220}, {0, 0});
    dim.AddComponent<TutorialDim>();

    GameObject& top = Placed(scene, "Top", root.transform(), {0.5f, 0}, {10, 10}, layout.handStart);
    GameObject& bot = Placed(scene, "Bot", root.transform(), {0.5f, 0}, {10, 10}, layout.handSecond);

    // Shares its anchor and offset with Top, so the hand begins where Tutorial will put it.
    GameObject& hand = Placed(scene, "Hand", root.transform(), {0.5f, 0}, {10, 10}, layout.handStart);
    platform::Animator& handAnim = hand.AddComponent<platform::Animator>();
    handAnim.clips = {{"Idle", layout.idleLength, true}, {"Move", layout.moveLength, true}};

    GameObject& finger = Placed(scene, "Finger", hand.transform(), {0.5f, 0.5f}, {300, 320}, {0, 0});
    // 0.3 of 300 is 90 units from the left, on the top edge. Tutorial reads this node's position
    // to drive the joystick, so the pivot decides which point of the hand does the dragging.
    RectTransform::Of(finger).pivot = {0.3f, 1.0f};  // the fingertip
    platform::SkeletonGraphic& skeleton = finger.AddComponent<platform::SkeletonGraphic>();
    // One animation with a length and nothing more: its end is what starts "Move", by default
    // about 0.2 + 0.35 = 0.55 s after the overlay starts.
    skeleton.SetSkeletonData(std::make_shared<const platform::SkeletonData>(
        "hand", std::vector<platform::AnimationData>{{"Touch", layout.touchLength, false, {}}}));
    TutorialHandMotion& motion = finger.AddComponent<TutorialHandMotion>();
    motion.animator = &handAnim;
    motion.moveReach = layout.moveReach;
    finger.AddComponent<TutorialHandGraphic>().skeleton = &skeleton;

    // At the default size of 60 the box is 96 high and, centred at 690, spans 642 to 738.
    GameObject& hint = Placed(scene, "Hint", root.transform(), {0.5f, 0}, {900, layout.hintSize * 1.6f},
                              layout.hintPosition);
    home_layout::AddShadowedLabel(scene, hint, TextKey{kDragToAimKey}, layout.hintSize, UiStyle::BannerLabel,
                                  UiStyle::Backdrop, 5);

    // Last, so it is hit first: a tap on the joystick's zone ends the lesson, one on the sky does not.
    GameObject& tapArea = Placed(scene, "TapArea", root.transform(), {0.5f, 0}, kJoystickZoneSize,
                                 {0, kJoystickZoneSize.y / 2});
    tapArea.AddComponent<platform::Image>().color = {1, 1, 1, 0};
    platform::Button& button = tapArea.AddComponent<platform::Button>();

    // Tutorial's Start reads these fields, so they are set before the overlay is handed back.
    Tutorial& tutorial = root.AddComponent<Tutorial>();
    tutorial.myButton = &button;
    tutorial.handAnim = &handAnim;
    tutorial.handSkeleton = &skeleton;
    tutorial.bgRect = &RectTransform::Of(dim);
    tutorial.top = &top.transform();
    tutorial.bot = &bot.transform();
    return tutorial;
}

platform::Prefab<Tutorial> TutorialPrefab(TutorialLayout layout) {
    // Captured by value: the parameter is gone once this function returns, while the builder runs
    // later.
    return {kTutorialResourceName, [layout](platform::Scene& scene, platform::Transform* parent) -> Tutorial& {
                return BuildTutorial(scene, parent, layout);
            }};
}

void RegisterTutorial(platform::Resources& resources, TutorialLayout layout) {
    resources.Register(TutorialPrefab(layout));
}

}  // namespace rg
