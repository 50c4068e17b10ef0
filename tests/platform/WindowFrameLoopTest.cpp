// The windowed frame loop: a wall-clock frame split into several scene frames (a fast --speed)
// is drawn once, and pacing follows the target frame rate.

#include "platform/FrameLoop.h"
#include "platform/QuitSignals.h"
#include "platform/Scene.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/RenderSystem.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <thread>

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

TEST(WindowFrameLoop, ASlowGameAtHighSpeedStillQuitsWhenAsked) {
    // Each step costs more wall time than it covers, so at --speed 64 the steps owed would grow
    // every frame; a quit signal must still end the loop at the next step.
    Scene scene;
    scene.time().SetTargetFrameRate(120);
    QuitSignals handlers;
    QuitSignals::Reset();
    FrameLoop loop(scene, {.headless = false, .speed = 64});
    long long steps = 0;
    loop.SetStepper([&](double) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        if (++steps == 10) std::raise(SIGTERM);
    });
    loop.Run();
    QuitSignals::Reset();
    EXPECT_EQ(steps, 10);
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
