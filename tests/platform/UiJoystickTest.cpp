// The floating joystick driven by a finger: where the ring goes, the values a drag gives, the dead
// zone, the handle range, and the reset on release.
#include "UiTestSupport.h"

#include "platform/ui/FloatingJoystick.h"

#include <gtest/gtest.h>

namespace rg::platform {
namespace {

using testing::UiScene;

struct Stick {
    FloatingJoystick& joystick;
    RectTransform& ring;
    RectTransform& knob;
};

// A touch area over the lower half of the screen, a 300-wide ring (radius 150) and a knob.
Stick MakeStick(UiScene& ui) {
    Image& area = ui.MakeImage("TouchArea", {0, -480}, {1080, 960});
    area.color = {1, 1, 1, 0};
    Image& ring = ui.MakeImage("Background", area.transform(), {0, 0}, {300, 300});
    ring.SetSprite("JoystickRing");
    Image& knob = ui.MakeImage("Handle", ring.transform(), {0, 0}, {120, 120});
    knob.SetSprite("JoystickKnob");
    auto& stick = area.gameObject().AddComponent<FloatingJoystick>();
    stick.background = &ring.rectTransform();
    stick.handle = &knob.rectTransform();
    ui.Frame();  // Start hides the ring
    return {stick, ring.rectTransform(), knob.rectTransform()};
}

void ExpectNear(Vector2 actual, Vector2 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

TEST(UiJoystick, RingJumpsToTheFingerAndADragGivesTheDirection) {
    UiScene ui;
    Stick s = MakeStick(ui);
    EXPECT_FALSE(s.ring.gameObject().activeSelf());

    const Vector2 down{400, 1500};
    ui.Press(down);
    EXPECT_TRUE(s.ring.gameObject().activeSelf());
    ExpectNear(s.ring.ScreenPosition(), down);
    EXPECT_FALSE(s.joystick.HasInput());

    struct Case {
        Vector2 offset;  // screen pixels from the press, y down
        Vector2 value;   // Horizontal, Vertical
    } cases[] = {
        {{75, 0}, {0.5f, 0}},
        {{0, -150}, {0, 1}},       // up on screen is positive
        {{-150, 150}, {-0.7071068f, -0.7071068f}},  // beyond the ring: clamped to length 1
        {{600, 0}, {1, 0}},
        {{30, 40}, {0.2f, -0.26666668f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "offset " << c.offset.x << "," << c.offset.y);
        ui.Move(down + c.offset);
        EXPECT_NEAR(s.joystick.Horizontal(), c.value.x, 1e-4f);
        EXPECT_NEAR(s.joystick.Vertical(), c.value.y, 1e-4f);
        EXPECT_TRUE(s.joystick.HasInput());
        ExpectNear(s.knob.AnchoredPosition(), c.value * 150);
    }

    ui.Release(down + Vector2{30, 40});
    EXPECT_FALSE(s.joystick.HasInput());
    ExpectNear(s.joystick.Direction(), {0, 0});
    ExpectNear(s.knob.AnchoredPosition(), {0, 0});
    EXPECT_FALSE(s.ring.gameObject().activeSelf());
}

TEST(UiJoystick, DeadZoneHandleRangeAndAxisOptions) {
    UiScene ui;
    Stick s = MakeStick(ui);
    s.joystick.deadZone = 0.2f;
    s.joystick.handleRange = 0.5f;
    const Vector2 down{540, 1400};
    ui.Press(down);
    ui.Move(down + Vector2{15, 0});    // 0.1 of the radius
    EXPECT_FALSE(s.joystick.HasInput());
    ui.Move(down + Vector2{20, -20});  // 0.19 of the radius
    EXPECT_FALSE(s.joystick.HasInput());
    ui.Move(down + Vector2{150, 0});
    EXPECT_FLOAT_EQ(s.joystick.Horizontal(), 1);
    ExpectNear(s.knob.AnchoredPosition(), {75, 0});  // half the radius

    s.joystick.axisOptions = FloatingJoystick::AxisOptions::Vertical;
    ui.Move(down + Vector2{150, -75});
    EXPECT_FLOAT_EQ(s.joystick.Horizontal(), 0);
    EXPECT_FLOAT_EQ(s.joystick.Vertical(), 0.5f);
    ui.Release(down);
}

TEST(UiJoystick, DragCanBeFedFromCodeWithoutAFinger) {
    UiScene ui;
    Stick s = MakeStick(ui);
    s.joystick.PlaceBackgroundAt({300, 1200});
    s.joystick.ShowBackground(true);
    s.joystick.DragTo({300, 1350});
    EXPECT_FLOAT_EQ(s.joystick.Vertical(), -1);
    EXPECT_TRUE(s.joystick.HasInput());
    s.joystick.Release();
    EXPECT_FALSE(s.joystick.HasInput());
    EXPECT_FALSE(s.ring.gameObject().activeSelf());
}

TEST(UiJoystick, TouchesOutsideTheTouchAreaLeaveItAlone) {
    UiScene ui;
    Stick s = MakeStick(ui);
    ui.Press({540, 300});  // the upper half has no touch area
    ui.Move({700, 300});
    EXPECT_FALSE(s.joystick.HasInput());
    EXPECT_FALSE(s.ring.gameObject().activeSelf());
    ui.Release({700, 300});
}

}  // namespace
}  // namespace rg::platform
