// Layout of UI rectangles, their world positions through the camera, and the canvas scaler.
#include "UiTestSupport.h"

#include "platform/Log.h"
#include "platform/render/Camera.h"
#include "platform/ui/CanvasScaler.h"

#include <gtest/gtest.h>

namespace rg::platform {
namespace {

using testing::UiScene;

void ExpectNear(Vector2 actual, Vector2 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

void ExpectRect(Rect actual, Rect expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.width, expected.width, 1e-3f);
    EXPECT_NEAR(actual.height, expected.height, 1e-3f);
}

struct LayoutCase {
    const char* what;
    Vector2 anchorMin, anchorMax, pivot, sizeDelta, anchored;
    Rect screen;  // expected, logical pixels with y down, inside a 1000 x 600 parent centred on screen
};

TEST(UiRectTransform, AnchorsPivotAndSizeGiveTheScreenRectangle) {
    // The parent spans x 40..1040 and y 660..1260 on screen.
    const LayoutCase cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {0, 0}, {490, 935, 100, 50}},
        {"bottom-left corner, pivot at its corner", {0, 0}, {0, 0}, {0, 0}, {100, 50}, {10, 20}, {50, 1190, 100, 50}},
        {"top-right corner, pivot at its corner", {1, 1}, {1, 1}, {1, 1}, {100, 50}, {0, 0}, {940, 660, 100, 50}},
        {"stretched across, inset by the size delta", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-40, -20}, {0, 0},
         {60, 670, 960, 580}},
        {"stretched along the top edge", {0, 1}, {1, 1}, {0.5f, 1}, {0, 80}, {0, -10}, {40, 670, 1000, 80}},
    };
    UiScene ui;
    GameObject& parent = ui.scene.CreateObject("Parent", &ui.canvasObject.transform());
    RectTransform::Of(parent).sizeDelta = {1000, 600};
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject& go = ui.scene.CreateObject(c.what, &parent.transform());
        RectTransform& rt = RectTransform::Of(go);
        rt.anchorMin = c.anchorMin;
        rt.anchorMax = c.anchorMax;
        rt.pivot = c.pivot;
        rt.sizeDelta = c.sizeDelta;
        rt.SetAnchoredPosition(c.anchored);
        ExpectRect(rt.ScreenRect(), c.screen);
        ExpectNear(rt.AnchoredPosition(), c.anchored);
    }
}

TEST(UiRectTransform, AnchoredNodesFollowTheirParentsResizeAndTakeOverTransformMoves) {
    UiScene ui;
    GameObject& panel = ui.scene.CreateObject("Panel", &ui.canvasObject.transform());
    RectTransform& panelRect = RectTransform::Of(panel);
    panelRect.sizeDelta = {400, 400};
    GameObject& close = ui.scene.CreateObject("Close", &panel.transform());
    RectTransform& closeRect = RectTransform::Of(close);
    closeRect.anchorMin = closeRect.anchorMax = {1, 1};
    closeRect.sizeDelta = {60, 60};
    closeRect.SetAnchoredPosition({-40, -40});
    ExpectNear(closeRect.ScreenPosition(), ui.Screen({160, 160}));

    panelRect.SetSize({600, 400});
    // Stays 40 in from the top-right corner.
    ExpectNear(closeRect.ScreenPosition(), ui.Screen({260, 160}));
    ExpectNear(closeRect.AnchoredPosition(), {-40, -40});

    // A move made through the Transform (a tween would do this) becomes the anchored position.
    close.transform().SetLocalPosition({100, 0, 0});
    ExpectNear(closeRect.AnchoredPosition(), {-200, -200});
    panelRect.SetSize({800, 400});
    ExpectNear(closeRect.ScreenPosition(), ui.Screen({200, 0}));
}

TEST(UiRectTransform, WorldPositionsRoundTripThroughTheCamera) {
    UiScene ui;
    GameObject& camObject = ui.scene.CreateObject("Main Camera");
    camObject.SetTag("MainCamera");
    Camera& camera = camObject.AddComponent<Camera>();
    camera.orthographicSize = 6;
    camObject.transform().SetPosition({3, -2, -10});

    // A node under a moved, scaled and turned parent, to show the whole chain counts.
    GameObject& group = ui.scene.CreateObject("Group", &ui.canvasObject.transform());
    RectTransform::Of(group).SetAnchoredPosition({-120, 300});
    group.transform().SetLocalScale({0.5f, 0.5f, 1});
    group.transform().SetLocalEulerAngles({0, 0, 30});
    Image& marker = ui.MakeImage("Marker", group.transform(), {40, -60}, {50, 50});
    RectTransform& rt = marker.rectTransform();

    for (Vector3 world : {Vector3{3, -2, 0}, Vector3{5.5f, 1.25f, 0}, Vector3{-1, -7.5f, 0}}) {
        rt.SetWorldPosition(world);
        ExpectNear(rt.WorldPosition(), world);
        ExpectNear(rt.ScreenPosition(), camera.WorldToScreen(world), 1e-2f);
        ui.Frame();  // the canvas places its Transform over the view
        ExpectNear(marker.transform().Position(), world, 1e-3f);
    }

    // The camera moves: the node keeps its screen place, its world position follows the view.
    const Vector2 screen = rt.ScreenPosition();
    camObject.transform().SetPosition({4, -2, -10});
    ExpectNear(rt.ScreenPosition(), screen, 1e-2f);
    ExpectNear(rt.WorldPosition(), Vector3{0, -7.5f, 0});

    // A world move made through the Transform lands on the same screen point the camera gives.
    ui.Frame();
    marker.transform().SetPosition({6, 0, 0});
    ExpectNear(rt.ScreenPosition(), camera.WorldToScreen({6, 0, 0}), 1e-2f);
}

TEST(UiRectTransform, ScalerFollowsWidthOrHeightByItsMatchWeight) {
    struct Case {
        Vector2 reference;
        float match;
        float factor;
    } cases[] = {
        {{1080, 1920}, 0, 1}, {{1080, 1920}, 1, 1},      {{540, 960}, 0.3f, 2},
        {{1080, 1080}, 0, 1}, {{1080, 1080}, 1, 1920.0f / 1080}, {{1080, 1080}, 0.5f, std::sqrt(1920.0f / 1080)},
    };
    UiScene ui;
    CanvasScaler& scaler = ui.canvasObject.AddComponent<CanvasScaler>();
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.reference.x << "x" << c.reference.y << " match " << c.match);
        scaler.referenceResolution = c.reference;
        scaler.matchWidthOrHeight = c.match;
        EXPECT_NEAR(ui.canvas.ScaleFactor(), c.factor, 1e-4f);
        ExpectNear(ui.canvas.Size(), Screen::Size() / c.factor, 1e-2f);
    }

    // Laid out for a half-size reference, a full-canvas image still covers the screen.
    scaler.referenceResolution = {540, 960};
    Image& back = ui.MakeImage("Back", {0, 0}, {0, 0});
    back.rectTransform().StretchToParent();
    ExpectRect(back.rectTransform().ScreenRect(), {0, 0, Screen::kWidth, Screen::kHeight});

    ScopedLogCapture log;
    scaler.referenceResolution = {0, 1920};
    EXPECT_EQ(ui.canvas.ScaleFactor(), 1);
    EXPECT_EQ(ui.canvas.ScaleFactor(), 1);
    EXPECT_EQ(log->Lines().size(), 1u) << "the bad reference is reported once";
    EXPECT_TRUE(log->Contains("reference resolution 0x1920"));
}

}  // namespace
}  // namespace rg::platform
