/*
 * Checks how the view adapts to the screen's shape, how the camera shakes and holds its height,
 * and how objects are pinned to the screen's edges. Fitting a screen size updates a static factor,
 * the active canvases and, if allowed, the camera's size; objects that scale their position or
 * size read that factor later. The fit must therefore come before such objects start. The edge
 * tests extend the camera fixture with a UiManager whose markers tell the pins where the edges
 * are.
 */
#include "view/ScaleCamera.h"

#include "ui/UiManager.h"
#include "view/CustomLockCameraY.h"
#include "view/EdgeBound.h"
#include "view/ScalePosition.h"
#include "view/ScaleScale.h"

#include "../platform/SceneTestSupport.h"

#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"

#include <gtest/gtest.h>

namespace rg {
namespace {

using namespace rg::platform;
using platform::testing::StepFrames;
using platform::testing::StepSeconds;

class ScaleCameraTest : public ::testing::Test {
protected:
    ScaleCameraTest() {
        // The factor is static and survives the scene, so it is set to neutral before a test and
        // again after it.
        ScaleCamera::Scaler = 1;
        GameObject& cameraObject = scene.CreateObject("Main Camera");
        cameraObject.SetTag("MainCamera");
        camera = &cameraObject.AddComponent<Camera>();
    }
    ~ScaleCameraTest() override { ScaleCamera::Scaler = 1; }

    // The fitter, with a designer orthographic size that shows whether the camera was resized.
    ScaleCamera& AddScaleCamera(bool canChangeOrthographicSize) {
        // Both fields are assigned while the assembly is still open, and it closes as the function
        // returns. The creation test relies on this: it finds the screen already fitted by then,
        // without stepping a frame.
        GameObject& go = scene.CreateObject("ScaleCamera");
        Scene::Assembly assembly(scene);
        ScaleCamera& fitter = go.AddComponent<ScaleCamera>();
        fitter.canChangeOrthographicSize = canChangeOrthographicSize;
        fitter.originOrthor = 5;
        return fitter;
    }

    ScopedLogCapture log;
    Scene scene;
    Camera* camera = nullptr;
};

TEST_F(ScaleCameraTest, FactorsAndCanvasWeightsForEachScreenShape) {
    struct Case {
        const char* name;
        Vector2 screen;
        // Aspect is width over height, and scaler is 16:9 divided by the aspect: 1.77778 / 2.16667
        // = 0.820513 for the wide screen. Scale is 1 / scaler but not below 1, so wide gives
        // 1.21875 while portrait, at about 0.316, stays at 1. Match is 0 for the portrait screen
        // and 1 for the other two.
        float aspect, scaler, scale, match;
    };
    const Case cases[] = {
        {"portrait 1080x1920", {1080, 1920}, 0.5625f, 3.16049f, 1.0f, 0},
        {"wide 2340x1080", {2340, 1080}, 2.16667f, 0.820513f, 1.21875f, 1},
        {"reference 1920x1080", {1920, 1080}, 1.777778f, 1.0f, 1.0f, 1},
    };
    CanvasScaler& active = scene.CreateObject("Canvas").AddComponent<CanvasScaler>();
    GameObject& hidden = scene.CreateObject("Hidden Canvas");
    CanvasScaler& inactive = hidden.AddComponent<CanvasScaler>();
    hidden.SetActive(false);
    ScaleCamera& fitter = AddScaleCamera(true);

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // No case expects 0.5, so a weight left over from the previous screen cannot pass as a
        // fresh result.
        active.matchWidthOrHeight = 0.5f;
        inactive.matchWidthOrHeight = 0.5f;
        log->Clear();
        fitter.FitToScreen(c.screen);
        EXPECT_NEAR(fitter.newScaler, c.aspect, 1e-4);
        EXPECT_NEAR(ScaleCamera::Scaler, c.scaler, 1e-4);
        EXPECT_NEAR(ScaleCamera::Scale(), c.scale, 1e-4);
        EXPECT_EQ(active.matchWidthOrHeight, c.match);
        EXPECT_EQ(inactive.matchWidthOrHeight, 0.5f) << "only canvases active at that moment follow";
        // The designer size of 5 is multiplied by the factor, so portrait gives about 15.8 and the
        // reference screen keeps 5.
        EXPECT_NEAR(camera->orthographicSize, c.scaler * 5, 1e-3);
        EXPECT_TRUE(log->Contains("Scaler = "));
    }
}

TEST_F(ScaleCameraTest, CreationFitsTheLogicalScreenAndLeavesTheCameraByDefault) {
    CanvasScaler& canvas = scene.CreateObject("Canvas").AddComponent<CanvasScaler>();
    // Starts at the opposite weight, so finding 0 later proves that creation wrote it.
    canvas.matchWidthOrHeight = 1;
    // Differs from the fitter's own size of 5, so a resize would show: the portrait factor would
    // make it about 15.8.
    camera->orthographicSize = 9.6f;
    ScaleCamera& fitter = AddScaleCamera(false);

    EXPECT_EQ(fitter.mainCamera.Get(), camera);
    EXPECT_NEAR(ScaleCamera::Scaler, 1.7777778f / 0.5625f, 1e-4);
    EXPECT_EQ(ScaleCamera::Scale(), 1.0f);
    EXPECT_EQ(canvas.matchWidthOrHeight, 0.0f) << "portrait follows the width";
    EXPECT_EQ(camera->orthographicSize, 9.6f);
    // An exact count of 1 also proves that creation fits the screen just once.
    EXPECT_EQ(log->Count(fmt::format("Scaler = {}", ScaleCamera::Scaler)), 1);
}

TEST_F(ScaleCameraTest, ABadScreenSizeIsReportedAndChangesNothing) {
    ScaleCamera& fitter = AddScaleCamera(true);
    const float before = ScaleCamera::Scaler;
    // A zero width would make the aspect 0, and the factor is found by dividing by the aspect; the
    // earlier factor has to stay in place.
    fitter.FitToScreen({0, 1080});
    EXPECT_EQ(ScaleCamera::Scaler, before);
    EXPECT_TRUE(log->Contains("must have a positive size"));
}

TEST_F(ScaleCameraTest, ScaledPositionsAndSizesSpreadOnlyOnWideScreens) {
    ScaleCamera& fitter = AddScaleCamera(false);
    for (Vector2 screen : {Vector2{1080, 1920}, Vector2{2340, 1080}}) {
        // The fit runs before the objects exist, so whenever they read the static scale it already
        // belongs to this screen.
        fitter.FitToScreen(screen);
        const float s = ScaleCamera::Scale();
        GameObject& placed = scene.CreateObject("placed");
        placed.transform().SetPosition({2, 3, 4});
        placed.AddComponent<ScalePosition>().isScaleX = true;
        GameObject& both = scene.CreateObject("both");
        both.transform().SetPosition({2, 3, 4});
        ScalePosition& scaleBoth = both.AddComponent<ScalePosition>();
        scaleBoth.isScaleX = scaleBoth.isScaleY = true;
        GameObject& sized = scene.CreateObject("sized");
        sized.transform().SetLocalScale({1, 2, 1});
        sized.AddComponent<ScaleScale>();
        StepFrames(scene, 1);

        // On the wide screen s is 1.21875, so x goes from 2 to 2.4375, while y stays at 3 because
        // only isScaleX is set. Placing an object also sets its z to 0, even where s is 1.
        EXPECT_EQ(placed.transform().Position(), (Vector3{2 * s, 3, 0}));
        EXPECT_EQ(both.transform().Position(), (Vector3{2 * s, 3 * s, 0}));
        EXPECT_EQ(sized.transform().LocalScale(), (Vector3{s, 2 * s, s}));
    }
}

TEST_F(ScaleCameraTest, ShakeRunsOnceForZeroLoopsAndFiveTimesForFive) {
    ScaleCamera& fitter = camera->gameObject().AddComponent<ScaleCamera>();
    fitter.punchDur = 0.3f;
    fitter.strength = {0.5f, 0.5f, 0};
    const Vector3 rest = camera->transform().Position();
    StepFrames(scene, 1);

    for (int loops : {0, 5}) {
        SCOPED_TRACE(loops);
        // Zero loops still means one run, so both cases share the timing below.
        const float runs = loops == 0 ? 1.0f : static_cast<float>(loops);
        fitter.ShakeCamera(loops);
        StepFrames(scene, 2);
        bool moved = false;
        // Still shaking in the last run's first half.
        StepSeconds(scene, 0.3 * (runs - 1) + 0.05);
        // Samples six frames, because the offset may pass through zero on any single one. With
        // five loops the sampling starts about 1.25 s in, inside the fifth run from 1.2 s to 1.5
        // s.
        for (int i = 0; i < 6; ++i) {
            moved = moved || camera->ShakeOffset() != Vector3{};
            StepFrames(scene, 1);
        }
        EXPECT_TRUE(moved);
        // Carries the time past the end of the last run: more than 1.55 s with five loops, against
        // 1.5 s of shaking.
        StepSeconds(scene, 0.3);
        EXPECT_EQ(camera->ShakeOffset(), Vector3{}) << "every shake comes to rest";
        EXPECT_EQ(camera->transform().Position(), rest) << "the view shakes, not the transform";
    }
}

TEST_F(ScaleCameraTest, OverlappingShakesStillComeToRest) {
    ScaleCamera& fitter = camera->gameObject().AddComponent<ScaleCamera>();
    fitter.ShakeCamera(5);
    StepSeconds(scene, 0.45);
    // Starts a second shake 0.45 s after the five-loop one. The offset must return to exactly
    // zero, with nothing left behind by either.
    fitter.ShakeCamera(0);
    StepSeconds(scene, 2.0);
    EXPECT_EQ(camera->ShakeOffset(), Vector3{});
}

TEST_F(ScaleCameraTest, TheCameraHoldsItsHeight) {
    CustomLockCameraY& lock = camera->gameObject().AddComponent<CustomLockCameraY>();
    EXPECT_EQ(lock.m_YPosition, 10);
    lock.m_YPosition = 1.5f;
    // The camera is moved below the held height here and above it later, so the lock must correct
    // in both directions and on more than one frame.
    camera->transform().SetPosition({2, -4, -10});
    StepFrames(scene, 1);
    EXPECT_EQ(camera->transform().Position(), (Vector3{2, 1.5f, -10}));
    camera->transform().SetPosition({3, 7, -10});
    StepFrames(scene, 1);
    EXPECT_EQ(camera->transform().Position(), (Vector3{3, 1.5f, -10})) << "x and z stay as moved";
}

// The base fixture is constructed first, so the scene and camera exist before the UiManager is
// added. Tests set its markers and then step a frame, on which the pins take their places.
class EdgeBoundTest : public ScaleCameraTest {
protected:
    EdgeBoundTest() {
        GameObject& uiObject = scene.CreateObject("UiManager");
        ui = &uiObject.AddComponent<UiManager>();
    }
    Transform& Marker(const char* name, Vector3 at) {
        Transform& t = scene.CreateObject(name).transform();
        t.SetPosition(at);
        return t;
    }
    // Pin can be any component with an offset field. The offset is set after the component is
    // added but before a frame is stepped, in time for placement. The object's transform is
    // returned because the tests check where it ends up.
    template <typename Pin>
    Transform& Pinned(Vector3 at, Vector2 offset) {
        GameObject& go = scene.CreateObject("pinned");
        go.transform().SetPosition(at);
        go.AddComponent<Pin>().offset = offset;
        return go.transform();
    }
    UiManager* ui = nullptr;
};

TEST_F(EdgeBoundTest, EachPinTakesItsEdgeFromTheMarkerAndKeepsTheOtherAxis) {
    // The 9 in each marker is on the axis its pin must ignore, so reading the wrong axis would
    // give a result far off.
    ui->leftBound = &Marker("L", {-5, 9, 3});
    ui->rightBound = &Marker("R", {5, 9, 3});
    ui->topBound = &Marker("T", {9, 8, 3});
    ui->botBound = &Marker("B", {9, -8, 3});
    // Here x comes from the marker, -5 + 0.5 = -4.5, and y from the object itself, 2 + 0.25 =
    // 2.25. The offset applies on both axes, and z ends at 0 whatever the marker or object had.
    Transform& left = Pinned<LeftBound>({1, 2, 7}, {0.5f, 0.25f});
    Transform& right = Pinned<RightBound>({1, 2, 7}, {-0.5f, 0});
    Transform& top = Pinned<TopBound>({1, 2, 7}, {0.25f, -0.5f});
    Transform& bot = Pinned<BotBound>({1, 2, 7}, {0, 0.5f});
    StepFrames(scene, 1);

    EXPECT_EQ(left.Position(), (Vector3{-4.5f, 2.25f, 0}));
    EXPECT_EQ(right.Position(), (Vector3{4.5f, 2, 0}));
    EXPECT_EQ(top.Position(), (Vector3{1.25f, 7.5f, 0}));
    EXPECT_EQ(bot.Position(), (Vector3{1, -7.5f, 0}));
}

TEST_F(EdgeBoundTest, APinFollowsAnInterfaceMarkerAtTheScreensEdge) {
    GameObject& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    canvas.AddComponent<CanvasScaler>();
    GameObject& marker = scene.CreateObject("LeftBound", &canvas.transform());
    RectTransform& rect = RectTransform::Of(marker);
    // Equal anchors fix the marker to one point, the middle of the canvas's left side, so the
    // expected world x is the camera's left edge plus the 0.6 offset.
    rect.anchorMin = rect.anchorMax = {0, 0.5f};
    rect.sizeDelta = {10, 10};
    ui->leftBound = &marker.transform();
    Transform& pinned = Pinned<LeftBound>({1, -2, 0}, {0.6f, 0});
    StepFrames(scene, 1);

    EXPECT_NEAR(pinned.Position().x, -camera->HalfExtents().x + 0.6f, 1e-4);
    EXPECT_NEAR(pinned.Position().y, -2, 1e-5);
}

TEST_F(EdgeBoundTest, AMissingMarkerIsReportedAndThePinStays) {
    Transform& pinned = Pinned<TopBound>({1, 2, 3}, {0, 1});
    StepFrames(scene, 1);
    // Even z keeps its 3. A successful placement would set it to 0, so this shows that the pin
    // wrote nothing at all.
    EXPECT_EQ(pinned.Position(), (Vector3{1, 2, 3}));
    EXPECT_TRUE(log->Contains("UiManager.topBound, which is not set"));
}

}  // namespace
}  // namespace rg
