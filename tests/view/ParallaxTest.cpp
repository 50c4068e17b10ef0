/*
 * Checks how a shared manager's speed moves the scrolling layers, and that two standalone motions
 * ignore the ride pause. The manager ramps its speed and holds a flag that lets layers move; a
 * layer scales that speed by its own fraction and jumps back once it has travelled its length.
 * Tests call the manager, step the scene by frames or seconds, then compare speed, flag and
 * position. The pause flag is static, so it outlives a scene and has to be put back after use.
 */
#include "view/AutoScroll.h"
#include "view/LayerArt.h"
#include "view/Paralax.h"
#include "view/ParallaxManager.h"
#include "view/Rotate.h"

#include "core/GameManager.h"

#include "../platform/SceneTestSupport.h"

#include "platform/Log.h"
#include "platform/Scene.h"

#include <gtest/gtest.h>

namespace rg {
namespace {

using namespace rg::platform;
using platform::testing::kFrame;
using platform::testing::StepFrames;
using platform::testing::StepSeconds;

// A layer picture of a given width that draws nothing.
class BlankArt final : public LayerArt {
protected:
    // The picture is irrelevant here; the art is needed for its tileWidth, from which the layer
    // takes its length.
    void DrawTile(WorldPainter&, float) override {}
};

class ParallaxTest : public ::testing::Test {
protected:
    ParallaxTest() {
        // Cleared here and again in the destructor, so a pause left set by one test cannot freeze
        // the layers of another.
        GameManager::IsPauseGame = false;
        manager = &scene.CreateObject("ParallaxManager").AddComponent<ParallaxManager>();
        manager->speedMove = 4;
    }
    ~ParallaxTest() override { GameManager::IsPauseGame = false; }

    // Builds a layer with its art already in place. The length is measured on the layer's first
    // frame, so the fields assigned after AddComponent are set in time. The scene owns the object,
    // and the reference ends with it.
    Paralax& Layer(float parallaxEffect, float length = 20, float x = 0) {
        GameObject& go = scene.CreateObject("layer");
        go.transform().SetPosition({x, 1, 0});
        go.AddComponent<BlankArt>().tileWidth = length;
        Paralax& layer = go.AddComponent<Paralax>();
        layer.parallaxMg = manager;
        layer.parallaxEffect = parallaxEffect;
        return layer;
    }
    static float X(const Paralax& layer) { return layer.transform().Position().x; }

    ScopedLogCapture log;
    Scene scene;
    ParallaxManager* manager = nullptr;
};

TEST_F(ParallaxTest, StillUntilTheTrainFirstStarts) {
    Paralax& layer = Layer(1);
    StepSeconds(scene, 0.5);
    EXPECT_FALSE(manager->isCanParallax);
    // The target speedMove is 4, yet the current speed stays 0 until a ramp is started.
    EXPECT_EQ(manager->currentSpeedMove, 0);
    EXPECT_EQ(X(layer), 0);
    EXPECT_EQ(layer.length, 20);
}

TEST_F(ParallaxTest, StartMoveRampsOverOneSecondThenMovesAtTheLayersFraction) {
    Paralax& layer = Layer(0.5f);
    StepFrames(scene, 1);
    manager->StartMove();
    EXPECT_TRUE(manager->isCanParallax);
    StepSeconds(scene, 0.5);
    const float half = manager->currentSpeedMove;
    EXPECT_GT(half, 0);
    EXPECT_LT(half, 4);
    EXPECT_GT(-X(layer), 0);
    // Half a second at the full 4 units per second, times the fraction 0.5, would cover 1 unit;
    // the ramp must cover less.
    EXPECT_LT(-X(layer), 2 * 0.5f) << "slower than full speed during the ramp";
    // This brings the total to 1.1 s, past the one-second ramp, so the speed must equal its target
    // exactly rather than nearly.
    StepSeconds(scene, 0.6);
    EXPECT_EQ(manager->currentSpeedMove, 4);
    const float before = X(layer);
    StepSeconds(scene, 1.0);
    EXPECT_NEAR(before - X(layer), 2.0f, 1e-3) << "0.5 of 4 units per second";
}

TEST_F(ParallaxTest, StartMoveByPercentRampsToThatShareOverThatShareOfASecond) {
    // 50 percent of speed 4 is 2, reached in 0.5 s. The checks at 0.45 s and 0.55 s stand on
    // either side of that moment.
    manager->StartMove(50);
    StepSeconds(scene, 0.45);
    EXPECT_LT(manager->currentSpeedMove, 2);
    StepSeconds(scene, 0.1);
    EXPECT_EQ(manager->currentSpeedMove, 2);
    EXPECT_TRUE(manager->isCanParallax);

    // A negative percent is logged and starts no ramp, so the speed reached earlier is kept.
    manager->StartMove(-5);
    EXPECT_TRUE(log->Contains("StartMove(-5) needs a percent of 0 or more"));
    StepSeconds(scene, 0.2);
    EXPECT_EQ(manager->currentSpeedMove, 2);
}

TEST_F(ParallaxTest, LayersWrapByTheirLengthInBothDirections) {
    struct Case {
        const char* name;
        float effect;  // negative scrolls right
        float startX;
    };
    // Each case starts 0.01 short of the wrap point, so a single frame's step reaches it: -19.99 -
    // 0.01 gives -20, which becomes 0, and the next frame gives -0.01.
    const Case cases[] = {{"leftward reaches -20", 1, -19.99f}, {"rightward reaches 20", -1, 19.99f}};
    // Speed and flag are set by hand instead of through StartMove, because a ramp would change the
    // step from frame to frame.
    manager->currentSpeedMove = 1.2f;  // 0.01 units per frame at 120 frames per second
    manager->isCanParallax = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Paralax& layer = Layer(c.effect, 20, c.startX);
        StepFrames(scene, 1);  // starts: measures its length and makes its first step
        EXPECT_NEAR(X(layer), 0, 1e-3) << "reaching the length jumps back to 0";
        StepFrames(scene, 1);
        EXPECT_NEAR(X(layer), -c.effect * 0.01f, 1e-4) << "and carries on";
        scene.Destroy(layer.gameObject());
    }
}

TEST_F(ParallaxTest, PauseFreezesLayersButKeepsTheSpeed) {
    Paralax& layer = Layer(1);
    manager->StartMove();
    // Lets the ramp finish first, so the pause is tested against a steady speed of 4.
    StepSeconds(scene, 1.1);
    GameManager::IsPauseGame = true;
    const float x = X(layer);
    StepSeconds(scene, 1.0);
    EXPECT_EQ(X(layer), x);
    EXPECT_EQ(manager->currentSpeedMove, 4);

    GameManager::IsPauseGame = false;
    // The pause flag is already off here, so the zero time scale alone has to hold the layer
    // still.
    scene.time().SetTimeScale(0);
    StepSeconds(scene, 1.0);
    EXPECT_EQ(X(layer), x) << "frozen game time moves nothing either";
    scene.time().SetTimeScale(1);
    StepSeconds(scene, 0.5);
    EXPECT_LT(X(layer), x);
}

TEST_F(ParallaxTest, StopMoveAtOnceAndOverTime) {
    Paralax& layer = Layer(1);
    manager->StartMove();
    StepSeconds(scene, 1.1);
    manager->StopMove();
    EXPECT_FALSE(manager->isCanParallax);
    EXPECT_EQ(manager->currentSpeedMove, 0);

    manager->StartMove();
    StepSeconds(scene, 1.1);
    // The ramp down lasts 2 s. The checks fall at 1.0 s and 1.5 s, while the layer is still
    // moving, and at 2.05 s, just after the end.
    manager->StopMove(2);
    StepSeconds(scene, 1.0);
    EXPECT_TRUE(manager->isCanParallax) << "still slowing down";
    EXPECT_GT(manager->currentSpeedMove, 0);
    const float x = X(layer);
    StepSeconds(scene, 0.5);
    EXPECT_LT(X(layer), x);
    StepSeconds(scene, 0.55);
    EXPECT_FALSE(manager->isCanParallax) << "cleared only when the ramp ends";
    EXPECT_EQ(manager->currentSpeedMove, 0);
    const float stopped = X(layer);
    StepSeconds(scene, 0.5);
    EXPECT_EQ(X(layer), stopped);
}

TEST_F(ParallaxTest, RampsDoNotCancelEachOther) {
    // A ramp down started first still ends the scroll, though a ramp up came after it.
    manager->StartMove();
    StepSeconds(scene, 1.1);
    // Counting from the first StartMove, this ramp runs from 1.1 s to 1.6 s and the next one up
    // from 1.3 s to 2.3 s. At 1.7 s the flag is off, cleared by the ramp down although the later
    // start had set it; at 2.4 s the speed is back at 4.
    manager->StopMove(0.5f);
    StepSeconds(scene, 0.2);
    manager->StartMove();
    StepSeconds(scene, 0.4);
    EXPECT_FALSE(manager->isCanParallax);
    StepSeconds(scene, 0.7);
    EXPECT_EQ(manager->currentSpeedMove, 4) << "the ramp up ran to its end as well";

    // A stop at once does not end a ramp up either: the speed keeps climbing while still.
    manager->StopMove();
    manager->StartMove(100);
    // Clears the flag and the speed at once, but the ramp begun on the line before keeps writing
    // the speed until it reaches 4.
    manager->StopMove();
    StepSeconds(scene, 1.1);
    EXPECT_FALSE(manager->isCanParallax);
    EXPECT_EQ(manager->currentSpeedMove, 4);
}

TEST_F(ParallaxTest, StopMoveWithANegativeTimeStopsAtOnceAndSaysSo) {
    manager->StartMove();
    StepSeconds(scene, 1.1);
    // The negative time is logged and then handled as an immediate stop, so two frames are enough
    // to see speed and flag cleared.
    manager->StopMove(-1.0f);
    StepFrames(scene, 2);
    EXPECT_FALSE(manager->isCanParallax);
    EXPECT_EQ(manager->currentSpeedMove, 0);
    EXPECT_TRUE(log->Contains("StopMove(-1) needs a time of 0 s or more"));
}

TEST_F(ParallaxTest, ALayerWithoutManagerOrArtIsReported) {
    GameObject& go = scene.CreateObject("bare");
    go.AddComponent<Paralax>();
    // Both problems must show up after a single frame: reporting the missing width must not keep
    // the missing manager from being reported.
    StepFrames(scene, 1);
    EXPECT_TRUE(log->Contains("Paralax on 'bare': the layer's art has no width"));
    EXPECT_TRUE(log->Contains("Paralax on 'bare': parallaxMg is not set"));
}

TEST(AutoScrollRotate, DriftAndSpinOnTheirOwn) {
    Scene scene;
    GameManager::IsPauseGame = true;  // neither cares about the ride pause
    GameObject& drifter = scene.CreateObject("cloud");
    AutoScroll& scroll = drifter.AddComponent<AutoScroll>();
    EXPECT_EQ(scroll.speed, -2);
    GameObject& spinner = scene.CreateObject("coin");
    spinner.transform().SetEulerAngles({0, 10, 30});
    spinner.AddComponent<Rotate>();
    StepFrames(scene, 60);
    // No fixture resets the static flag for this test, so it is put back by hand as soon as the
    // stepping is done.
    GameManager::IsPauseGame = false;

    EXPECT_NEAR(drifter.transform().Position().x, 2 * 60 * kFrame, 1e-4) << "-2 drifts right";
    const Vector3 e = spinner.transform().EulerAngles();
    // The spin adds 100 degrees per second to y alone, starting from the initial 10; the z angle
    // of 30 must come through unchanged.
    EXPECT_NEAR(e.y, 10 + 100 * 60 * kFrame, 1e-3);
    EXPECT_EQ(e.z, 30);
}

}  // namespace
}  // namespace rg
