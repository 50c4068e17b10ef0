/*
 * Steps whole scene frames and checks particle effects and trails between them: when emission,
 * play and the object itself end, how force and time scale act, and how many triangles are drawn.
 * The fixture hands out effects on inactive objects, so a test finishes its settings first and
 * then starts play with SetActive. The timings rest on the fixture's 0.5 s duration and 0.3 s
 * lifetime: a one-shot emits until 0.5 s and its last particle is gone by about 0.8 s.
 */
#include "SceneTestSupport.h"

#include "platform/anim/ParticleEffect.h"
#include "platform/anim/TrailRenderer.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/RenderSystem.h"

#include <gtest/gtest.h>

namespace rg::platform {
namespace {

using testing::StepSeconds;

class ParticleEffectTest : public ::testing::Test {
protected:
    ParticleEffect& MakeEffect(ParticleStopAction action) {
        auto& go = scene.CreateObject("Fx");
        // Switched off before the component is added, because an effect plays on enable and would
        // start before its settings are made.
        go.SetActive(false);
        auto& fx = go.AddComponent<ParticleEffect>();
        fx.main.duration = 0.5f;
        fx.main.startLifetime = 0.3f;
        fx.main.stopAction = action;
        // 40 a second with a 0.3 s lifetime keeps about 12 particles alive at once.
        fx.emission.rateOverTime = 40;
        return fx;
    }

    Scene scene;
};

TEST_F(ParticleEffectTest, AOneShotDisablesItsObjectOnceItsLastParticleIsGone) {
    ParticleEffect& fx = MakeEffect(ParticleStopAction::Disable);
    fx.gameObject().SetActive(true);  // plays on enable
    StepSeconds(scene, 0.4);
    EXPECT_TRUE(fx.isEmitting());
    EXPECT_GT(fx.ParticleCount(), 0);
    // Now at 0.6 s: emission ended at 0.5 s, but the youngest particles last until about 0.8 s.
    StepSeconds(scene, 0.2);
    EXPECT_FALSE(fx.isEmitting());
    EXPECT_TRUE(fx.isPlaying());  // its particles still live
    EXPECT_TRUE(fx.gameObject().activeSelf());
    // At 0.9 s the last particle is gone, and only then does the stop action run.
    StepSeconds(scene, 0.3);
    EXPECT_FALSE(fx.isPlaying());
    EXPECT_FALSE(fx.gameObject().activeSelf());

    // A pooled copy taken again plays from the start.
    fx.gameObject().SetActive(true);
    EXPECT_TRUE(fx.isPlaying());
    // No frame has passed since the object was enabled, so the time is exactly zero.
    EXPECT_EQ(fx.playbackTime(), 0.0f);
}

TEST_F(ParticleEffectTest, StopEndsPlayingAtOnceAndDisablesAfterTheParticlesFade) {
    ParticleEffect& fx = MakeEffect(ParticleStopAction::Disable);
    fx.main.loop = true;
    fx.gameObject().SetActive(true);
    StepSeconds(scene, 2);
    EXPECT_TRUE(fx.isPlaying());  // a loop never ends by itself
    fx.Stop();
    // Unlike a one-shot that runs out, a stopped effect no longer counts as playing while its
    // particles fade; IsAlive tells that some remain.
    EXPECT_FALSE(fx.isPlaying());
    EXPECT_TRUE(fx.IsAlive());
    // The youngest particles were born just before Stop and live 0.3 s, so the object is still
    // active at 0.25 s and disabled by 0.35 s.
    StepSeconds(scene, 0.25);
    EXPECT_TRUE(fx.gameObject().activeSelf());
    StepSeconds(scene, 0.1);
    EXPECT_FALSE(fx.gameObject().activeSelf());
}

TEST_F(ParticleEffectTest, StopAndClearDisablesAtTheNextFrame) {
    ParticleEffect& fx = MakeEffect(ParticleStopAction::Disable);
    fx.gameObject().SetActive(true);
    StepSeconds(scene, 0.1);
    fx.Stop(ParticleStopBehavior::StopEmittingAndClear);
    // The particles go inside the call, while the stop action waits for the next frame.
    EXPECT_EQ(fx.ParticleCount(), 0);
    testing::StepFrames(scene, 1);
    EXPECT_FALSE(fx.gameObject().activeSelf());
}

TEST_F(ParticleEffectTest, WithoutAStopActionTheObjectStaysActive) {
    ParticleEffect& fx = MakeEffect(ParticleStopAction::None);
    fx.gameObject().SetActive(true);
    StepSeconds(scene, 1);
    EXPECT_FALSE(fx.isPlaying());
    EXPECT_TRUE(fx.gameObject().activeSelf());
}

TEST_F(ParticleEffectTest, ForceOverLifetimePushesTheParticles) {
    ParticleEffect& fx = MakeEffect(ParticleStopAction::None);
    // With no starting speed, only the force moves the particles.
    fx.main.startSpeed = 0;
    fx.main.loop = true;
    fx.forceOverLifetime.enabled = true;
    fx.forceOverLifetime.xMultiplier = -4;
    fx.forceOverLifetime.yMultiplier = 1;
    fx.gameObject().SetActive(true);
    StepSeconds(scene, 0.5);
    // About 12 are expected; the check keeps the loop below from passing on an empty list.
    ASSERT_GT(fx.ParticleCount(), 5);
    for (const auto& p : fx.Particles()) {
        // At this age x has moved only 0.005, less than the tolerance, so younger particles would
        // prove little. At 0.3 s the expected x is -0.18.
        if (p.age < 0.05f) continue;
        // Starting at rest: x = a t^2 / 2.
        EXPECT_NEAR(p.position.x, -4 * p.age * p.age / 2, 0.02f);
        EXPECT_NEAR(p.position.y, 1 * p.age * p.age / 2, 0.02f);
    }
}

TEST_F(ParticleEffectTest, RunsOnGameTimeByDefault) {
    ParticleEffect& fx = MakeEffect(ParticleStopAction::None);
    fx.gameObject().SetActive(true);
    scene.time().SetTimeScale(0);
    StepSeconds(scene, 1);
    EXPECT_EQ(fx.playbackTime(), 0.0f);
    // The setting is read while the effect runs, so play goes on with the time scale still at
    // zero.
    fx.main.useUnscaledTime = true;
    StepSeconds(scene, 0.25);
    EXPECT_NEAR(fx.playbackTime(), 0.25f, 1e-3f);
}

TEST_F(ParticleEffectTest, EffectsAndTrailsAreDrawn) {
    NullRenderBackend backend;
    RenderSystem render(scene, backend);
    scene.CreateObject("Camera").AddComponent<Camera>();
    ParticleEffect& fx = MakeEffect(ParticleStopAction::None);
    fx.gameObject().SetActive(true);
    StepSeconds(scene, 0.2);
    const std::size_t withParticles = backend.LastTriangles();
    EXPECT_GT(withParticles, 0u);
    // Takes the particles out of the picture, so the count below is the trail's alone.
    fx.gameObject().SetActive(false);

    auto& seed = scene.CreateObject("Seed");
    auto& trail = seed.AddComponent<TrailRenderer>();
    for (int i = 0; i < 10; ++i) {
        seed.transform().SetPosition({0.1f * static_cast<float>(i), 0, 0});
        testing::StepFrames(scene, 1);
    }
    // One quad (two triangles) between each pair of the ten points and the head.
    EXPECT_EQ(trail.PointCount(), 10);
    EXPECT_EQ(backend.LastTriangles(), 2u * 10);
}

TEST(TrailRendererPoints, RecordsMovementAgesPointsOutAndClears) {
    Scene scene;
    auto& seed = scene.CreateObject("Seed");
    auto& trail = seed.AddComponent<TrailRenderer>();
    trail.lifetime = 0.2f;
    trail.minVertexDistance = 0.05f;
    // Each move of 0.1 exceeds the 0.05 minimum distance, so each frame adds a point, the last at
    // x = 1.1.
    for (int i = 0; i < 12; ++i) {
        seed.transform().SetPosition({0.1f * static_cast<float>(i), 0, 0});
        testing::StepFrames(scene, 1);
    }
    EXPECT_EQ(trail.PointCount(), 12);
    EXPECT_FLOAT_EQ(trail.Points().back().position.x, 1.1f);

    // Standing still adds nothing; with emitting off the strip fades out entirely.
    trail.emitting = false;
    StepSeconds(scene, 0.1);
    EXPECT_GT(trail.PointCount(), 0);
    // 0.25 s in all, past the 0.2 s lifetime of even the newest point.
    StepSeconds(scene, 0.15);
    EXPECT_EQ(trail.PointCount(), 0);

    trail.emitting = true;
    // Emitting again sets one starting point, and the frames without movement add no more.
    testing::StepFrames(scene, 3);
    EXPECT_EQ(trail.PointCount(), 1);
    trail.Clear();
    EXPECT_EQ(trail.PointCount(), 0);
}

}  // namespace
}  // namespace rg::platform
