/*
 * Checks how a point and a text size in an object's own units reach the screen, through the
 * object's transform first and the camera second.
 */
#include "platform/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer2D.h"
#include "platform/render/TextMetrics.h"

#include <gtest/gtest.h>

namespace rg::platform {
namespace {

TEST(WorldPainter, MapsLocalUnitsThroughTheObjectAndTheCamera) {
    Scene scene;
    Camera& camera = scene.CreateObject("camera").AddComponent<Camera>();
    // The size is half the visible height: 1920 / (2 * 9.6) = 100 pixels per unit. The object's
    // scale of 2 doubles that to 200, so text of size 0.5 comes out at 100 pixels.
    camera.orthographicSize = 9.6f;  // 100 pixels per unit
    GameObject& go = scene.CreateObject("thing");
    go.transform().SetPosition({1, 2, 0});
    go.transform().SetLocalEulerAngles({0, 0, 30});
    go.transform().SetLocalScale({2, 2, 1});
    DrawList list;
    TextMetrics metrics;
    WorldPainter painter(list, camera, go.transform(), metrics);

    Vector2 origin = painter.ToScreen({0, 0});
    EXPECT_NEAR(origin.x, 540 + 100, 1e-3);
    EXPECT_NEAR(origin.y, 960 - 200, 1e-3) << "world y up is screen y down";
    EXPECT_NEAR(painter.PixelScale(), 200, 1e-3);

    painter.Text("12", {0, 0}, 0.5f, Color{});
    ASSERT_EQ(list.Texts().size(), 1u);
    EXPECT_NEAR(list.Texts()[0].size, 100, 1e-3);
    EXPECT_NEAR(list.Texts()[0].rotationDegrees, 30, 1e-3) << "text turns with its object";
}

}  // namespace
}  // namespace rg::platform
