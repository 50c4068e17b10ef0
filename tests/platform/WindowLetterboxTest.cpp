// Window points to the logical 1080 x 1920 screen through the letterbox, and the one-finger
// rule for touches (the mouse among them).

#include "platform/render/Screen.h"
#include "platform/window/FingerTracker.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace rg::platform {
namespace {

struct MappingCase {
    const char* name;
    Vector2 window;
    Vector2 windowPoint;
    Vector2 logical;
};

void PrintTo(const MappingCase& c, std::ostream* os) { *os << c.name; }

class LetterboxMapping : public ::testing::TestWithParam<MappingCase> {};

TEST_P(LetterboxMapping, WindowPointLandsOnTheLogicalScreen) {
    const MappingCase& c = GetParam();
    Vector2 logical = WindowToLogical(c.windowPoint, c.window);
    EXPECT_NEAR(logical.x, c.logical.x, 0.01f);
    EXPECT_NEAR(logical.y, c.logical.y, 0.01f);
    // And back again, as the renderer maps its geometry.
    Vector2 back = Letterbox::Fit(c.window.x, c.window.y).LogicalToWindow(logical);
    EXPECT_NEAR(back.x, c.windowPoint.x, 0.01f);
    EXPECT_NEAR(back.y, c.windowPoint.y, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(
    Window, LetterboxMapping,
    ::testing::Values(
        MappingCase{"DefaultWindowCentre", {540, 960}, {270, 480}, {540, 960}},
        MappingCase{"DefaultWindowCorner", {540, 960}, {540, 960}, {1080, 1920}},
        MappingCase{"ExactSizeIsOneToOne", {1080, 1920}, {123, 456}, {123, 456}},
        // Wider than 9:16: bars left and right, 270 points each at half scale.
        MappingCase{"WideLeftEdge", {1080, 960}, {270, 0}, {0, 0}},
        MappingCase{"WideRightEdge", {1080, 960}, {810, 960}, {1080, 1920}},
        MappingCase{"WideLeftBar", {1080, 960}, {135, 480}, {-270, 960}},
        // Taller than 9:16: bars above and below.
        MappingCase{"TallTopEdge", {540, 1200}, {0, 120}, {0, 0}},
        MappingCase{"TallMiddle", {540, 1200}, {270, 600}, {540, 960}},
        MappingCase{"TallBottomBar", {540, 1200}, {270, 1190}, {540, 2140}},
        MappingCase{"LargeFullScreen", {2560, 1440}, {1280, 720}, {540, 960}}),
    [](const auto& info) { return std::string(info.param.name); });

constexpr Vector2 kWindow{540, 960};
constexpr FingerId kMouse{-1, 0};
constexpr FingerId kFirst{7, 1};
constexpr FingerId kSecond{7, 2};

TEST(FingerTracker, FollowsTheFirstFingerOnlyUntilItLifts) {
    FingerTracker tracker;
    auto down = tracker.Translate(PointerPhase::Down, kFirst, {0.5f, 0.25f}, kWindow);
    ASSERT_TRUE(down);
    EXPECT_EQ(down->phase, PointerPhase::Down);
    EXPECT_NEAR(down->position.x, 540, 0.01f);
    EXPECT_NEAR(down->position.y, 480, 0.01f);

    EXPECT_FALSE(tracker.Translate(PointerPhase::Down, kSecond, {0.1f, 0.1f}, kWindow));
    EXPECT_FALSE(tracker.Translate(PointerPhase::Drag, kSecond, {0.2f, 0.2f}, kWindow));
    EXPECT_FALSE(tracker.Translate(PointerPhase::Up, kSecond, {0.2f, 0.2f}, kWindow));
    // The same finger number on another device is another finger.
    EXPECT_FALSE(tracker.Translate(PointerPhase::Drag, FingerId{8, 1}, {0.3f, 0.3f}, kWindow));

    auto drag = tracker.Translate(PointerPhase::Drag, kFirst, {1.0f, 1.0f}, kWindow);
    ASSERT_TRUE(drag);
    EXPECT_EQ(drag->phase, PointerPhase::Drag);
    EXPECT_NEAR(drag->position.x, 1080, 0.01f);
    EXPECT_NEAR(drag->position.y, 1920, 0.01f);
    auto up = tracker.Translate(PointerPhase::Up, kFirst, {1.0f, 1.0f}, kWindow);
    ASSERT_TRUE(up);
    EXPECT_EQ(up->phase, PointerPhase::Up);
    EXPECT_FALSE(tracker.Down());

    // Once lifted, the next finger to come down is followed.
    EXPECT_TRUE(tracker.Translate(PointerPhase::Down, kSecond, {0.1f, 0.1f}, kWindow));
    EXPECT_FALSE(tracker.Translate(PointerPhase::Drag, kFirst, {0.1f, 0.1f}, kWindow));
}

TEST(FingerTracker, PositionsGoThroughTheLetterbox) {
    FingerTracker tracker;
    // A wide window: the left quarter of the window is a bar.
    auto down = tracker.Translate(PointerPhase::Down, kMouse, {0.25f, 0.5f}, {1080, 960});
    ASSERT_TRUE(down);
    EXPECT_NEAR(down->position.x, 0, 0.01f);
    EXPECT_NEAR(down->position.y, 960, 0.01f);
}

TEST(FingerTracker, CancelLiftsTheHeldFingerWhereItLastWas) {
    FingerTracker tracker;
    EXPECT_FALSE(tracker.Cancel()) << "nothing held, nothing to lift";
    tracker.Translate(PointerPhase::Down, kMouse, {0.5f, 0.5f}, kWindow);
    tracker.Translate(PointerPhase::Drag, kMouse, {0.25f, 0.75f}, kWindow);
    auto up = tracker.Cancel();
    ASSERT_TRUE(up);
    EXPECT_EQ(up->phase, PointerPhase::Up);
    EXPECT_NEAR(up->position.x, 270, 0.01f);
    EXPECT_NEAR(up->position.y, 1440, 0.01f);
    // The real release that follows is not a second Up.
    EXPECT_FALSE(tracker.Translate(PointerPhase::Up, kMouse, {0.25f, 0.75f}, kWindow));
}

}  // namespace
}  // namespace rg::platform
