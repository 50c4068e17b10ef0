/*
 * Checks that an animator finds a clip's length by name and moves a state's time forward as the
 * scene is stepped. The tests put an Animator on a fresh scene object, hand it a clip list, call
 * Play and then step the scene. A repeated clip name has to resolve to the last clip for the
 * length lookup and for playing alike.
 */
#include "SceneTestSupport.h"

#include "platform/Log.h"
#include "platform/anim/Animator.h"

#include <gtest/gtest.h>

namespace rg::platform {
namespace {

using testing::StepSeconds;

TEST(AnimatorClips, TheLastClipOfANameGivesItsLength) {
    struct Case {
        std::vector<AnimatorClip> clips;
        const char* name;
        float length;
    } cases[] = {
        {{{"Active", 0.5f}, {"Deactive", 0.3f}}, "Active", 0.5f},
        {{{"Active", 0.5f}, {"Deactive", 0.3f}, {"Active", 0.8f}}, "Active", 0.8f},
        {{{"Active", 0.5f}, {"Active", 0.8f}, {"Deactive", 0.3f}, {"Active", 0.2f}}, "Active", 0.2f},
        {{{"Active", 0.5f}}, "Deactive", 0.0f},
        {{}, "Active", 0.0f},
        {{{"active", 0.5f}}, "Active", 0.0f},  // names are compared exactly
    };
    Scene scene;
    auto& animator = scene.CreateObject("Screen").AddComponent<Animator>();
    for (const Case& c : cases) {
        // One animator takes the cases in turn, so the lookup must follow the list as it stands
        // now, not an earlier one.
        animator.clips = c.clips;
        EXPECT_FLOAT_EQ(animator.ClipLength(c.name), c.length) << c.name << " among " << c.clips.size();
        // The list stays readable in its own order, repeats included.
        ASSERT_EQ(animator.Clips().size(), c.clips.size());
    }
}

TEST(AnimatorPlay, AStatePlaysItsClipOnGameTimeOrRealTime) {
    Scene scene;
    auto& animator = scene.CreateObject("Screen").AddComponent<Animator>();
    animator.clips = {{"Active", 0.4f}, {"Deactive", 0.2f}, {"Active", 0.5f}};
    ASSERT_TRUE(animator.Play("Active"));
    // 0.25 s of the last 0.5 s clip is 0.5; the first "Active" clip of 0.4 s would give 0.625.
    StepSeconds(scene, 0.25);
    EXPECT_EQ(animator.CurrentState(), "Active");
    EXPECT_NEAR(animator.NormalizedTime(), 0.5f, 1e-3f);  // the 0.5 s clip, the last of its name

    scene.time().SetTimeScale(0);
    StepSeconds(scene, 0.25);
    EXPECT_NEAR(animator.NormalizedTime(), 0.5f, 1e-3f);
    animator.updateMode = AnimatorUpdateMode::UnscaledTime;
    StepSeconds(scene, 0.25);
    EXPECT_NEAR(animator.NormalizedTime(), 1.0f, 1e-3f);
    EXPECT_TRUE(animator.IsFinished());

    // The second argument is a fraction of the clip, not seconds: 0.5 of 0.2 s starts the state at
    // 0.1 s.
    ASSERT_TRUE(animator.Play("Deactive", 0.5f));
    EXPECT_NEAR(animator.StateTime(), 0.1f, 1e-6f);
    EXPECT_FALSE(animator.IsFinished());
}

TEST(AnimatorPlay, AnUnknownStateKeepsTheCurrentOne) {
    ScopedLogCapture log;
    Scene scene;
    auto& animator = scene.CreateObject("Popup").AddComponent<Animator>();
    animator.clips = {{"Active", 0.4f}};
    animator.Play("Active");
    EXPECT_FALSE(animator.Play("Open"));
    EXPECT_EQ(animator.CurrentState(), "Active");
    EXPECT_TRUE(log->Contains("Animator on 'Popup': no state named 'Open'; keeping 'Active'"));
}

}  // namespace
}  // namespace rg::platform
