/*
 * Runs transform tweens inside a scene and advances time through the scene instead of the tween
 * manager. Each test destroys something while tweens are still running, then steps past their end,
 * so the final values and the active count show which tweens stopped with their target and which
 * went on.
 */
#include "SceneTestSupport.h"

#include "platform/tween/TransformTweens.h"

#include <gtest/gtest.h>

namespace rg::platform {
namespace {

using testing::StepSeconds;

TEST(TransformTweens, MoveReachesItsEndAndDiesWithItsObject) {
    Scene scene;
    GameObject& a = scene.CreateObject("a");
    GameObject& b = scene.CreateObject("b");
    tweens::DOMoveX(scene.tweens(), a.transform(), 4.0f, 1.0f).SetEase(Ease::Linear);
    tweens::DOMove(scene.tweens(), b.transform(), {2, 2, 0}, 1.0f).SetEase(Ease::Linear);
    StepSeconds(scene, 0.5);
    EXPECT_NEAR(a.transform().Position().x, 2.0f, 0.05f);
    scene.Destroy(a);
    StepSeconds(scene, 1.0);
    EXPECT_EQ(scene.tweens().ActiveCount(), 0);
    EXPECT_NEAR(b.transform().Position().x, 2.0f, 1e-4f);
    EXPECT_NEAR(b.transform().Position().y, 2.0f, 1e-4f);
}

TEST(TransformTweens, DestroyingOneTargetLeavesATweenOfAnotherTargetOnTheSameObject) {
    class Dial : public Component {
    public:
        float value = 0;
    };
    Scene scene;
    GameObject& go = scene.CreateObject("go");
    Dial& dial = go.AddComponent<Dial>();
    scene.tweens().To<float>(&dial, [&] { return dial.value; }, [&](float v) { dial.value = v; }, 1.0f, 1.0f);
    tweens::DOScale(scene.tweens(), go.transform(), 3.0f, 1.0f).SetEase(Ease::Linear);
    StepSeconds(scene, 0.25);
    // Destroys only the component. The float tween aimed at `&dial` must go, while the scale
    // tween, whose target is the transform of the same object, still reaches 3.
    scene.Destroy(dial);
    StepSeconds(scene, 1.0);
    EXPECT_NEAR(go.transform().LocalScale().x, 3.0f, 1e-4f) << "the transform's tween lives on";
    EXPECT_EQ(scene.tweens().ActiveCount(), 0);
}

}  // namespace
}  // namespace rg::platform
