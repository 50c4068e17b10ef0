// The spider train is drawn in its look's colours; a colour mistyped in the data falls back to
// the default instead of stopping the frame; a hit on its boss flashes it pale for a moment.

#include "combat/BaseBoss.h"
#include "combat/SpiderTrainBossRenderer.h"

#include "platform/Scene.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/RenderSystem.h"

#include "platform/SceneTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace rg {
namespace {

using platform::Color;

// SetUp gives the renderer its data and skeleton but no boss, so the first test draws with the
// boss pointer still unset.
class SpiderTrainBossRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene.CreateObject("Camera").AddComponent<platform::Camera>();
        platform::GameObject& go = scene.CreateObject("Boss");
        auto& skeleton = go.AddComponent<platform::SkeletonAnimation>();
        // One good colour sits between two bad ones: "#ZZ1234" has the right length but letters
        // that are not hex digits, and "#FF3B3" has five digits instead of six.
        const nlohmann::json look = {{"iron", "#ZZ1234"}, {"plate", "#123456"}, {"eye", "#FF3B3"}};
        skeleton.SetSkeletonData(
            std::make_shared<platform::SkeletonData>("SpiderTrainBoss", std::vector<platform::AnimationData>{}, look));
        renderer = &go.AddComponent<SpiderTrainBossRenderer>();
        renderer->skeleton = &skeleton;
        platform::testing::StepFrames(scene, 1);
    }
    // Builds a fresh frame on each call and wants an exact match on some vertex, so a colour that
    // is even slightly lifted counts as not drawn.
    bool Drawn(unsigned rgb) {
        for (const auto& v : render.BuildFrame().Vertices()) {
            if (v.color == Color::Hex(rgb)) return true;
        }
        return false;
    }

    platform::Scene scene;
    platform::NullRenderBackend backend;
    // Holds references to the scene and the backend, so it must stay declared after both.
    platform::RenderSystem render{scene, backend};
    SpiderTrainBossRenderer* renderer = nullptr;
};

TEST_F(SpiderTrainBossRendererTest, DrawsTheLooksColoursAndFallsBackOnMistypedOnes) {
    EXPECT_TRUE(Drawn(0x123456)) << "the look's plate colour";
    EXPECT_TRUE(Drawn(0x2B2D42)) << "the default iron for '#ZZ1234'";
    EXPECT_TRUE(Drawn(0xFF3B30)) << "the default eye for a short colour";
}

TEST_F(SpiderTrainBossRendererTest, AHitOnItsBossFlashesItPaleForAMoment) {
    BaseBoss& boss = renderer->gameObject().AddComponent<BaseBoss>();
    // Health is set before the renderer gets the boss, so the next draw sees 100 as its starting
    // point and not as a change.
    boss.currentHp = 100;
    renderer->boss = &boss;
    EXPECT_TRUE(Drawn(0x123456));
    // No frame is stepped between this drop and the next draw, so the flash has to show in the
    // very first frame built after the hit.
    boss.currentHp = 90;
    EXPECT_FALSE(Drawn(0x123456)) << "lifted toward white at the hit";
    // The extra 0.05 seconds carries the scene just past the end of the flash.
    platform::testing::StepSeconds(scene, renderer->hitFlashSeconds + 0.05);
    EXPECT_TRUE(Drawn(0x123456)) << "back to its colour";
}

}  // namespace
}  // namespace rg
