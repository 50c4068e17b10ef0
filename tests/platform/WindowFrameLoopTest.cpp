// The windowed frame loop: a wall-clock frame split into several scene frames (a fast --speed)
// is drawn once, and pacing follows the target frame rate.

#include "platform/FrameLoop.h"
#include "platform/Scene.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/RenderSystem.h"

#include <gtest/gtest.h>

namespace rg::platform {
namespace {

TEST(WindowFrameLoop, DrawsOncePerWallFrameWhateverTheSpeed) {
    Scene scene;
    scene.time().SetTargetFrameRate(120);
    NullRenderBackend backend;
    RenderSystem render(scene, backend);
    // Ten times faster: each wall frame (about 1/120 s) is about 1/12 s of clock, five frames.
    FrameLoop loop(scene, {.headless = false, .speed = 10, .seconds = 1});
    long long iterations = 0;
    loop.Run([&](double) { ++iterations; });
    EXPECT_GE(loop.Clock(), 1.0);
    EXPECT_EQ(backend.Frames(), iterations);
    EXPECT_GE(loop.Frames(), 4 * iterations) << "each wall frame still steps the game finely";
    EXPECT_LE(iterations, 20) << "paced at 120 frames a second, so about 12 in 0.1 s";
}

TEST(WindowFrameLoop, HeadlessDrawsEveryFrame) {
    Scene scene;
    NullRenderBackend backend;
    RenderSystem render(scene, backend);
    FrameLoop loop(scene, {.headless = true, .seconds = 0.5});
    loop.Run();
    EXPECT_EQ(backend.Frames(), loop.Frames());
    EXPECT_EQ(loop.Frames(), 60);
}

}  // namespace
}  // namespace rg::platform
