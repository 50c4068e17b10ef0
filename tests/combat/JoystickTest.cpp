/*
 * Presses, drags and releases the aiming joystick on a test screen and checks where its ring lands
 * and which direction it reports. The ring is placed off the touch toward the gun, so each test
 * first puts the gun at a known place relative to the touch, going through the camera, and only
 * then presses. Most of the tests press as a finger would; the tutorial one calls the joystick's
 * own methods with a world point. Releasing hides the ring again and ends the input.
 */
#include "combat/GameJoystick.h"

#include "platform/render/Camera.h"
#include "platform/ui/Image.h"

#include "platform/UiTestSupport.h"

#include <gtest/gtest.h>

namespace rg {
namespace {

using platform::Vector2;
using platform::Vector3;
using platform::testing::UiScene;

void ExpectNear(Vector2 actual, Vector2 expected, float tolerance = 1e-2f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

// A touch area over the lower half, a ring of radius 150 with its knob, a camera and a gun.
struct JoystickTest : ::testing::Test {
    void SetUp() override {
        camera = &ui.scene.CreateObject("Camera").AddComponent<platform::Camera>();
        gun = &ui.scene.CreateObject("Gun").transform();
        area = &ui.MakeImage("TouchArea", {0, -480}, {1080, 960});
        // Alpha 0 makes the area invisible, yet it must still take touches: the presses below land
        // on it.
        area->color = {1, 1, 1, 0};
        ring = &ui.MakeImage("Background", area->transform(), {0, 200}, {300, 300});
        knob = &ui.MakeImage("Handle", ring->transform(), {0, 0}, {120, 120});
        stick = &area->gameObject().AddComponent<GameJoystick>();
        stick->background = &ring->rectTransform();
        stick->handle = &knob->rectTransform();
        stick->gun = gun;
        // Read before any press, since a press moves the ring and the release has to bring it back
        // here.
        rest = ring->rectTransform().AnchoredPosition();
        ui.Frame();
    }
    // The gun five units below the world point under `screen`.
    void GunBelow(Vector2 screen) {
        // The offset is applied in world units, where y grows upward; on screen, y grows downward.
        const Vector3 world = camera->ScreenToWorld(screen);
        gun->SetPosition({world.x, world.y - 5, world.z});
    }

    UiScene ui;
    platform::Camera* camera = nullptr;
    platform::Transform* gun = nullptr;
    platform::Image* area = nullptr;
    platform::Image* ring = nullptr;
    platform::Image* knob = nullptr;
    GameJoystick* stick = nullptr;
    Vector2 rest;
};

TEST_F(JoystickTest, TheRingSits300PixelsFromTheFingerTowardTheGun) {
    const Vector2 down{540, 1300};
    GunBelow(down);
    ui.Press(down);
    ASSERT_TRUE(ring->gameObject().activeSelf());
    // The gun is below the finger, so the ring goes from y 1300 down to y 1600.
    ExpectNear(ring->rectTransform().ScreenPosition(), down + Vector2{0, 300});
    // The finger is above the ring's centre: the gun turns up at once.
    EXPECT_FLOAT_EQ(stick->Vertical(), 1);
    EXPECT_NEAR(stick->Horizontal(), 0, 1e-4);

    ui.Release(down);
    EXPECT_FALSE(stick->HasInput());
    EXPECT_FALSE(ring->gameObject().activeSelf());
    ExpectNear(stick->originArchorPosition, rest);
    ExpectNear(ring->rectTransform().AnchoredPosition(), rest);
}

// Changing the camera size changes how many pixels a world unit covers, yet the ring must stay 300
// pixels away. It lands to the right at x 600, which leaves the finger on its left and the
// horizontal input at -1.
TEST_F(JoystickTest, TheOffsetIsInLogicalPixelsWhateverTheCameraZoom) {
    camera->orthographicSize = 4;
    const Vector2 down{300, 1200};
    const Vector3 world = camera->ScreenToWorld(down);
    gun->SetPosition({world.x + 3, world.y, world.z});  // to the right
    ui.Press(down);
    ExpectNear(ring->rectTransform().ScreenPosition(), down + Vector2{300, 0});
    EXPECT_FLOAT_EQ(stick->Horizontal(), -1);
    ui.Release(down);
}

// Blocking works by taking all three images out of the raycasts. Turning only the area off would
// leave the ring and the knob able to catch a touch.
TEST_F(JoystickTest, BlockedTouchesLeaveTheJoystickStillUntilAllowedAgain) {
    stick->SetStateClick(false);
    EXPECT_FALSE(area->raycastTarget);
    EXPECT_FALSE(ring->raycastTarget);
    EXPECT_FALSE(knob->raycastTarget);
    const Vector2 down{540, 1300};
    GunBelow(down);
    ui.Press(down);
    EXPECT_FALSE(ring->gameObject().activeSelf());
    EXPECT_FALSE(stick->HasInput());
    ui.Release(down);

    stick->SetStateClick(true);
    ui.Press(down);
    EXPECT_TRUE(stick->HasInput());
    ui.Release(down);
}

// Here the offset is one world unit, not 300 pixels. The gun is at (-3, 4) from the hand, 5 units
// away, so the direction is (-0.6, 0.8).
TEST_F(JoystickTest, TheTutorialPressesAtAWorldPointWithTheRingOneUnitTowardTheGun) {
    const Vector2 at{540, 1400};
    const Vector3 hand = camera->ScreenToWorld(at);
    gun->SetPosition({hand.x - 3, hand.y + 4, 0});  // up and to the left, 5 units away
    stick->OnPointerDownCustom({hand.x, hand.y});
    EXPECT_TRUE(ring->gameObject().activeSelf());
    // The knob can sit exactly under the hand because the 100 pixels to the ring's centre are
    // within its radius of 150.
    ExpectNear(knob->rectTransform().ScreenPosition(), at, 0.05f);
    // One world unit is 100 logical pixels at this zoom: 60 left and 80 up on screen.
    ExpectNear(ring->rectTransform().ScreenPosition(), at + Vector2{-60, -80}, 0.05f);

    // A drag to 150 pixels right of the centre is exactly the radius, so the input reaches 1
    // without being capped.
    stick->OnDragCustom(ring->rectTransform().ScreenPosition() + Vector2{150, 0});
    EXPECT_NEAR(stick->Horizontal(), 1, 1e-3);
    stick->OnPointerUpCustom();
    EXPECT_FALSE(ring->gameObject().activeSelf());
}

}  // namespace
}  // namespace rg
