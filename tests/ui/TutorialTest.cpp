// The aiming lesson over a real level start: the template registered under "Tutorial", the
// game's joystick on the in-level screen, a gun on the train, taps through the input path.

#include "ui/Tutorial.h"
#include "ui/TutorialBuilder.h"

#include "combat/GameJoystick.h"
#include "core/Strings.h"
#include "combat/Gun.h"
#include "services/AnalyticsService.h"
#include "train/TrainController.h"

#include "platform/anim/Animator.h"
#include "platform/anim/SkeletonGraphic.h"
#include "platform/assets/Resources.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include "level/LevelTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace rg {
namespace {

using platform::GameObject;
using platform::RectTransform;
using platform::Vector2;
using platform::Vector3;

// The version digits the event names carry ("100" for 1.0.0).
std::string Version() { return AnalyticsService::VersionDigits(platform::kAppVersion); }

// Both anchors are set to one point, so sizeDelta is the node's full size and position is an
// offset from that point. Anchor y runs up: {0.5, 1} with {0, -100} lies 100 below the middle of
// the top edge.
GameObject& Node(platform::Scene& scene, platform::Transform& parent, const char* name, Vector2 anchor, Vector2 size,
                 Vector2 position) {
    GameObject& go = scene.CreateObject(name, &parent);
    RectTransform& rect = RectTransform::Of(go);
    rect.anchorMin = rect.anchorMax = anchor;
    rect.sizeDelta = size;
    rect.SetAnchoredPosition(position);
    return go;
}

Level OneTurnLevel() {
    Level level;
    level.checkpointStations.push_back(testing::MakeCheckpoint({{testing::MakeTurn({Enemy(0, 1, 1, 1)})}}, 60));
    return level;
}

// The level scene with a canvas under the in-level screen, a label before and a counter after
// the joystick, a gun on the train, and the tutorial template in the resources.
class TutorialScene {
public:
    // Comes first because the members after it are built on its scene.
    testing::LevelScene s{testing::MakeTable(OneTurnLevel(), 3), 1};
    platform::InputSystem input{s.scene};
    platform::EventSystem events{s.scene, input};
    platform::Resources resources{s.scene};
    GameObject* screen = nullptr;
    GameObject* label = nullptr;
    GameObject* counter = nullptr;
    GameJoystick* joystick = nullptr;
    Gun* gun = nullptr;

    TutorialScene() {
        {
            // The block closes the assembly once the screen, the joystick and the gun are wired to
            // each other, before the tutorial is registered and the first frame runs.
            platform::Scene::Assembly assembly(s.scene);
            s.scene.CreateObject("Main Camera").AddComponent<platform::Camera>();
            GameObject& canvas = s.scene.CreateObject("Canvas");
            canvas.AddComponent<platform::Canvas>();
            screen = &UiManager::Instance().inGamePopup->gameObject();
            screen->transform().SetParent(&canvas.transform(), false);
            RectTransform::Of(*screen).StretchToParent();

            // Label, Joystick and Counter are created in this order on purpose: the tests compare
            // the list of children, and the joystick has to start between two others for its moves
            // to show.
            label = &Node(s.scene, screen->transform(), "Label", {0.5f, 1}, {400, 100}, {0, -100});
            // Anchored to the bottom edge with its centre 380 up, half its height of 760, so the
            // touch area reaches from the bottom edge to 760 above it.
            GameObject& area = Node(s.scene, screen->transform(), "Joystick", {0.5f, 0}, {1080, 760}, {0, 380});
            // Fully transparent, yet still an image that touches can hit. The ring and the knob
            // opt out of raycasts, so a finger on them reaches the area that holds the joystick.
            area.AddComponent<platform::Image>().color = {1, 1, 1, 0};
            GameObject& ring = Node(s.scene, area.transform(), "Ring", {0.5f, 0.5f}, {300, 300}, {0, 0});
            ring.AddComponent<platform::Image>().raycastTarget = false;
            GameObject& knob = Node(s.scene, ring.transform(), "Knob", {0.5f, 0.5f}, {130, 130}, {0, 0});
            knob.AddComponent<platform::Image>().raycastTarget = false;
            joystick = &area.AddComponent<GameJoystick>();
            joystick->background = &RectTransform::Of(ring);
            joystick->handle = &RectTransform::Of(knob);
            counter = &Node(s.scene, screen->transform(), "Counter", {0, 1}, {200, 100}, {150, -100});
            UiManager::Instance().joystick = joystick;

            gun = &s.scene.CreateObject("Gun").AddComponent<Gun>();
            gun->transform().SetPosition({0, -3, 0});
            joystick->gun = &gun->transform();
            TrainController::Instance().gun = gun;
        }
        RegisterTutorial(resources);
        // Marks the lesson as not yet taken, which is what lets the next level start show it.
        s.prefs.store().SetInt(SaveKeyName::TutorialShowed, 0);
        s.scene.Frame(platform::testing::kFrame);
    }

    // Null means that no lesson is in the scene; the tests use this to tell that the tap has ended
    // it.
    Tutorial* Overlay() const {
        auto found = s.scene.FindObjectsOfType<Tutorial>();
        return found.empty() ? nullptr : found.front();
    }
    // Child order is also drawing order, so a later name in the list lies over an earlier one.
    std::vector<std::string> ScreenChildren() const {
        std::vector<std::string> names;
        for (const platform::Transform* child : screen->transform().Children()) names.push_back(child->gameObject().Name());
        return names;
    }
    std::vector<std::string> TutorialEvents() {
        std::vector<std::string> names;
        for (const auto& line : s.log->Lines()) {
            // "Analytics event " is 16 characters long, so the part kept begins at TUTORIAL and
            // can be compared with the bare event name.
            if (line.text.starts_with("Analytics event TUTORIAL")) names.push_back(line.text.substr(16));
        }
        return names;
    }
    // Press and release each get a frame of their own, so a tap moves the scene on by two frames.
    // The early-tap test has to count such frames against its 0.2 seconds.
    void Tap(Vector2 screenPoint) {
        input.InjectPointer({platform::PointerPhase::Down, screenPoint});
        s.scene.Frame(platform::testing::kFrame);
        input.InjectPointer({platform::PointerPhase::Up, screenPoint});
        s.scene.Frame(platform::testing::kFrame);
    }
    // The middle of the joystick's touch area on screen.
    Vector2 JoystickArea() const { return RectTransform::Of(joystick->gameObject()).ScreenRect().Center(); }
};

TEST(Tutorial, TheFirstPlayPlacesTheOverlayJustBeforeTheJoystickAndTheTapPutsTheJoystickFirst) {
    TutorialScene t;
    EXPECT_EQ(t.ScreenChildren(), (std::vector<std::string>{"Label", "Joystick", "Counter"}));
    t.s.StartLevel();
    // The joystick went last and the copy sits right under it, over every other element.
    EXPECT_EQ(t.ScreenChildren(), (std::vector<std::string>{"Label", "Counter", "Tutorial", "Joystick"}));
    ASSERT_NE(t.Overlay(), nullptr);
    EXPECT_FALSE(t.s.Logged("Open Right Gate")) << "the ride waits for the tap";

    // Waits well past the first 0.2 seconds, in which a tap would be ignored.
    t.s.Step(0.5);
    t.Tap(t.JoystickArea());
    EXPECT_EQ(t.Overlay(), nullptr);
    EXPECT_EQ(t.ScreenChildren(), (std::vector<std::string>{"Joystick", "Label", "Counter"}));
}

TEST(Tutorial, AnEarlyTapIsIgnoredAndTheTapAfterTheHandPressedEndsItWithItsEventsInOrder) {
    TutorialScene t;
    // Drops what building the scene logged, so the events compared below belong to this level
    // start.
    t.s.log->Clear();
    t.s.StartLevel();
    t.s.scene.Frame(platform::testing::kFrame);
    EXPECT_EQ(t.TutorialEvents(), (std::vector<std::string>{"TUTORIAL_START_" + Version()}));

    // Within the first 0.2 s: the player's press on the joystick area neither moves the stick
    // nor ends the lesson.
    const Vector2 area = t.JoystickArea();
    // A whole gesture, not just a tap: press, drag right and up, release. The lesson has to
    // swallow the drag too, or the stick would move under the player's finger.
    t.input.InjectPointer({platform::PointerPhase::Down, area});
    t.s.scene.Frame(platform::testing::kFrame);
    t.input.InjectPointer({platform::PointerPhase::Drag, area + Vector2{200, -150}});
    t.s.scene.Frame(platform::testing::kFrame);
    EXPECT_FALSE(t.joystick->HasInput());
    t.input.InjectPointer({platform::PointerPhase::Up, area + Vector2{200, -150}});
    t.s.scene.Frame(platform::testing::kFrame);
    // Guards the premise of the checks around it. If the frames had used up 0.2 seconds, the press
    // would no longer count as early and its being ignored would prove nothing.
    ASSERT_LT(t.s.Now(), 0.2);
    ASSERT_NE(t.Overlay(), nullptr);
    EXPECT_EQ(t.s.prefs.store().GetInt(SaveKeyName::TutorialShowed, 0), 0);
    EXPECT_EQ(t.TutorialEvents().size(), 1u);

    // Carries the clock past the 0.2 seconds, after which the same spot that was ignored above
    // ends the lesson.
    t.s.Step(0.3);
    ASSERT_NE(t.Overlay(), nullptr);
    EXPECT_TRUE(t.Overlay()->isInTutorial);
    t.Tap(area);
    EXPECT_EQ(t.Overlay(), nullptr);
    EXPECT_EQ(t.s.prefs.store().GetInt(SaveKeyName::TutorialShowed, 0), 1);
    EXPECT_EQ(t.TutorialEvents(),
              (std::vector<std::string>{"TUTORIAL_START_" + Version(), "TUTORIAL_STEP_1_" + Version(),
                                        "TUTORIAL_COMPLETE_" + Version()}));
    EXPECT_TRUE(t.s.Logged("Open Right Gate"));
    EXPECT_FALSE(t.joystick->HasInput()) << "the hand's last drag does not keep aiming the gun";

    // The joystick takes touches again, and a second tap does nothing more.
    t.input.InjectPointer({platform::PointerPhase::Down, area});
    t.s.scene.Frame(platform::testing::kFrame);
    t.input.InjectPointer({platform::PointerPhase::Drag, area + Vector2{200, 0}});
    t.s.scene.Frame(platform::testing::kFrame);
    EXPECT_TRUE(t.joystick->HasInput());
    // Still the three events from before: start, step 1 and complete. Touches after the lesson go
    // to the joystick and log nothing for the tutorial.
    EXPECT_EQ(t.TutorialEvents().size(), 3u);
}

TEST(Tutorial, TheHandDrivesTheJoystickEveryFixedStepAndSweepsBothWays) {
    TutorialScene t;
    t.s.StartLevel();
    Tutorial* overlay = t.Overlay();
    ASSERT_NE(overlay, nullptr);
    t.s.Step(0.1);
    EXPECT_FALSE(t.joystick->HasInput()) << "the hand has not pressed yet";

    RectTransform& finger = RectTransform::Of(overlay->handSkeleton->gameObject());
    RectTransform& ring = *t.joystick->background;
    // Both start at 0, the stick at rest, so each can only grow outward and records the furthest
    // reach to its side.
    float mostRight = 0, mostLeft = 0;
    int matched = 0, sampled = 0;
    // The press, then a whole sweep of the hand.
    for (int frame = 0; frame < 420; ++frame) {
        t.s.scene.Frame(platform::testing::kFrame);
        // Frames in which the stick is idle, such as those before the hand presses, have no
        // direction to compare.
        if (!t.joystick->HasInput()) continue;
        mostRight = std::max(mostRight, t.joystick->Horizontal());
        mostLeft = std::min(mostLeft, t.joystick->Horizontal());
        // The stick points from the ring's centre toward the hand (screen y runs down).
        const Vector2 toHand = finger.ScreenPosition() - ring.ScreenPosition();
        // Close to the ring's centre a tiny move swings the angle widely, so samples less than 40
        // from it are left out.
        if (std::hypot(toHand.x, toHand.y) < 40) continue;
        sampled += 1;
        // The y is negated because the screen runs down while the stick's Vertical runs up.
        const float handAngle = std::atan2(-toHand.y, toHand.x);
        const float stickAngle = std::atan2(t.joystick->Vertical(), t.joystick->Horizontal());
        // Brings the difference into the range from minus pi to pi. Angles of 3.1 and -3.1 differ
        // by 6.2 as plain numbers, but remainder gives about -0.08, the true small gap.
        const float diff = std::remainder(handAngle - stickAngle, 2 * 3.14159265f);
        // 0.35 radians is about 20 degrees.
        if (std::abs(diff) < 0.35f) matched += 1;
    }
    EXPECT_TRUE(overlay->handAnim->IsInState("Move"));
    // Both sides must pass 0.4, so a hand that swept to one side and back would fail.
    EXPECT_GT(mostRight, 0.4f);
    EXPECT_LT(mostLeft, -0.4f);
    // Makes sure the share below rests on enough samples; with none, it would compare 0 with 0.
    // More than eight in ten have to match: of 100 samples, at least 81.
    ASSERT_GT(sampled, 20);
    // One frame of lag at most between the hand's move and the drag of the next fixed step.
    EXPECT_GT(matched, sampled * 8 / 10);
}

TEST(Tutorial, ATapOnTheSkyLeavesTheLessonRunningAndATapOnTheJoystickZoneEndsIt) {
    TutorialScene t;
    t.s.StartLevel();
    t.s.Step(0.3);
    Tutorial* overlay = t.Overlay();
    ASSERT_NE(overlay, nullptr);
    ASSERT_TRUE(overlay->isInTutorial);
    // The tap area is the joystick's touch area, and the line is on screen.
    const platform::Rect zone = RectTransform::Of(t.joystick->gameObject()).ScreenRect();
    const platform::Rect tapArea = RectTransform::Of(overlay->myButton->gameObject()).ScreenRect();
    // The two rectangles are compared side by side, so a tap area of the right size in the wrong
    // place fails as well.
    EXPECT_NEAR(tapArea.x, zone.x, 0.5f);
    EXPECT_NEAR(tapArea.y, zone.y, 0.5f);
    EXPECT_NEAR(tapArea.width, zone.width, 0.5f);
    EXPECT_NEAR(tapArea.height, zone.height, 0.5f);
    bool lineShown = false;
    for (const platform::Text* label : t.s.scene.FindObjectsOfType<platform::Text>()) {
        // The scene may hold other labels, so the result is gathered over the whole list. The text
        // must match and its object must be active up through its parents.
        lineShown = lineShown || (label->text == Strings::Get(kDragToAimKey) && label->gameObject().activeInHierarchy());
    }
    EXPECT_TRUE(lineShown);

    t.Tap({540, 300});  // the sky
    t.Tap({540, 960});  // the train, just over the zone
    // Compares with the pointer taken before the taps, so a lesson that had closed and opened anew
    // would not pass for one left running.
    ASSERT_EQ(t.Overlay(), overlay);
    EXPECT_TRUE(overlay->isInTutorial);
    EXPECT_EQ(t.s.prefs.store().GetInt(SaveKeyName::TutorialShowed, 0), 0);
    EXPECT_FALSE(t.s.Logged("Open Right Gate"));

    // Lies 40 in from the left and bottom edges, since y plus height is the bottom on screen. It
    // shows that the zone works out to its corners, where the other tests tap its middle.
    t.Tap({zone.x + 40, zone.y + zone.height - 40});  // a corner of the zone
    EXPECT_EQ(t.Overlay(), nullptr);
    EXPECT_EQ(t.s.prefs.store().GetInt(SaveKeyName::TutorialShowed, 0), 1);
    EXPECT_TRUE(t.s.Logged("Open Right Gate"));
}

TEST(Tutorial, ReplayingLevelOneAfterTheTapShowsNoOverlay) {
    TutorialScene t;
    t.s.StartLevel();
    t.s.Step(0.3);
    t.Tap(t.JoystickArea());
    ASSERT_EQ(t.Overlay(), nullptr);
    // Starts the level again in the same scene, where the tap has just saved the lesson as shown.
    // The frame that follows gives an overlay the chance to appear before the check.
    t.s.StartLevel();
    t.s.scene.Frame(platform::testing::kFrame);
    EXPECT_EQ(t.Overlay(), nullptr);
}

}  // namespace
}  // namespace rg
