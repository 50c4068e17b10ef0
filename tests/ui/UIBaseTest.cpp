// Animated screens: the opening and closing timers on the animator's clock, a screen reopened
// while it closes, the close timer's name, and clips or animators that are missing.
#include "ui/UIBase.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/anim/Animator.h"
#include "platform/tween/TweenManager.h"

#include "platform/SceneTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace rg {
namespace {

using platform::Animator;
using platform::AnimatorClip;
using platform::AnimatorUpdateMode;
using platform::GameObject;
using platform::Scene;
using platform::testing::StepFrames;
using platform::testing::StepSeconds;
using Calls = std::vector<std::string>;

// Drives a screen through opening and closing and checks its timers by what they leave behind: the
// hook calls, the object's active flag, the animator's state and the named tween. Tests get a
// hidden screen from Make, call Active or Close, then step the scene to either side of a deadline.
// The hooks append to the fixture's list, which so gives their count and order. Looping tests
// share one scene and list, and clear the list for each case.
class RecordingScreen : public UIBase {
public:
    // Has to be set before a hook runs, as both overrides use it unchecked; Make does so before it
    // steps a frame.
    Calls* calls = nullptr;

protected:
    void CallActived() override { calls->push_back("actived"); }
    void CallClosed() override { calls->push_back("closed"); }
};

// Opening ends at 0.25 s and closing at 0.2 + 0.1 = 0.3 s; the steps below are placed around these
// deadlines.
const std::vector<AnimatorClip> kClips = {{"Active", 0.25f}, {"Deactive", 0.2f}};

class UIBaseTest : public ::testing::Test {
protected:
    // A hidden screen whose animator has `clips`, or no animator at all.
    RecordingScreen& Make(AnimatorUpdateMode mode, const std::vector<AnimatorClip>& clips = kClips,
                          bool withAnimator = true) {
        GameObject& object = scene.CreateObject("Shop");
        if (withAnimator) {
            Animator& animator = object.AddComponent<Animator>();
            animator.clips = clips;
            animator.updateMode = mode;
        }
        RecordingScreen& screen = object.AddComponent<RecordingScreen>();
        screen.calls = &calls;
        object.SetActive(false);
        StepFrames(scene, 1);
        return screen;
    }

    // Sets the time scale and lets it take effect.
    void Freeze() {
        scene.time().SetTimeScale(0);
        StepFrames(scene, 1);
    }

    static bool Shown(const UIBase& screen) { return screen.gameObject().activeSelf(); }
    // Needs a screen with an animator, so the case without one doesn't call it.
    static const std::string& State(const UIBase& screen) { return screen.animator->CurrentState(); }

    Scene scene;
    Calls calls;
};

TEST_F(UIBaseTest, OpensAndClosesOnTheAnimatorsClock) {
    struct Case {
        AnimatorUpdateMode mode;
        bool frozen;
        const char* name;
    };
    // With time scale 0 a timer on game time would never end, so the frozen case passes only if
    // the timers follow the animator's mode.
    for (const Case& c : {Case{AnimatorUpdateMode::Normal, false, "game time, running"},
                          Case{AnimatorUpdateMode::UnscaledTime, true, "real time, frozen at time scale 0"}}) {
        calls.clear();
        RecordingScreen& screen = Make(c.mode);
        if (c.frozen) Freeze();

        screen.Active();
        EXPECT_TRUE(Shown(screen)) << c.name;
        EXPECT_EQ(State(screen), "Active") << c.name;
        StepSeconds(scene, 0.2);
        EXPECT_TRUE(calls.empty()) << c.name << ": the opening clip lasts 0.25 s";
        StepSeconds(scene, 0.1);
        EXPECT_EQ(calls, Calls{"actived"}) << c.name;

        screen.Close();
        EXPECT_EQ(State(screen), "Deactive") << c.name;
        StepSeconds(scene, 0.25);
        EXPECT_TRUE(Shown(screen)) << c.name << ": closing takes the clip's 0.2 s and 0.1 s more";
        StepSeconds(scene, 0.1);
        EXPECT_FALSE(Shown(screen)) << c.name;
        EXPECT_EQ(calls, (Calls{"actived", "closed"})) << c.name;

        // Undoes Freeze, since the cases share one scene.
        scene.time().SetTimeScale(1);
        StepFrames(scene, 1);
    }
}

TEST_F(UIBaseTest, AGameTimeScreenWaitsWhileTheGameIsFrozen) {
    RecordingScreen& screen = Make(AnimatorUpdateMode::Normal);
    Freeze();
    screen.Active();
    StepSeconds(scene, 1);
    // The opening is still pending and Close does not cancel it, so both timers are left waiting
    // on game time.
    screen.Close();
    StepSeconds(scene, 1);
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(Shown(screen));

    scene.time().SetTimeScale(1);
    // Both timers now run side by side and end at 0.25 s and 0.3 s, so 0.4 s covers them; one
    // after the other they would need 0.55 s.
    StepSeconds(scene, 0.4);
    EXPECT_EQ(calls, (Calls{"actived", "closed"}));
    EXPECT_FALSE(Shown(screen));
}

TEST_F(UIBaseTest, AScreenOpenedAgainWhileClosingStaysOpen) {
    for (AnimatorUpdateMode mode : {AnimatorUpdateMode::Normal, AnimatorUpdateMode::UnscaledTime}) {
        calls.clear();
        RecordingScreen& screen = Make(mode);
        screen.Active();
        StepSeconds(scene, 0.3);
        screen.Close();
        StepSeconds(scene, 0.15);  // the closing clip is still playing
        // Half of the 0.3 s close is gone. Opening has to cancel the rest, or the screen would
        // hide 0.15 s from now.
        screen.Active();
        StepSeconds(scene, 1);
        EXPECT_TRUE(Shown(screen));
        EXPECT_EQ(State(screen), "Active");
        EXPECT_EQ(calls, (Calls{"actived", "actived"})) << "the pending close never fired";
    }
}

TEST_F(UIBaseTest, TheCloseTimerIsNamedAfterTheScreensInstanceIdMinusSignIncluded) {
    RecordingScreen& screen = Make(AnimatorUpdateMode::Normal);
    const int id = screen.gameObject().GetInstanceID();
    // With a positive id the name would have no minus sign to check.
    ASSERT_LT(id, 0);
    EXPECT_EQ(screen.instanceId, id);
    const std::string name = "Deactive" + std::to_string(id);
    ASSERT_EQ(name.find("Deactive-"), 0u);

    screen.Active();
    StepSeconds(scene, 0.3);
    screen.Close();
    EXPECT_TRUE(scene.tweens().IsTweening(name));
    // Killing every tween (leaving a level does) drops the close: the screen stays as it was.
    EXPECT_EQ(scene.tweens().Kill(name), 1);
    StepSeconds(scene, 1);
    EXPECT_TRUE(Shown(screen));
    EXPECT_EQ(calls, Calls{"actived"});
}

TEST_F(UIBaseTest, WithoutAClipTheOpeningEndsAtOnceAndTheClosingAfterATenth) {
    struct Case {
        bool withAnimator;
        const char* name;
    };
    for (const Case& c : {Case{true, "animator without clips"}, Case{false, "no animator"}}) {
        calls.clear();
        // Made anew for each case, so a message from one can't count for the other.
        platform::ScopedLogCapture log;
        RecordingScreen& screen = Make(AnimatorUpdateMode::Normal, {}, c.withAnimator);
        screen.Active();
        // A missing clip counts as 0 s: opening is over within a frame, and closing keeps just its
        // extra 0.1 s, which falls between the checks at 0.05 s and 0.12 s.
        StepFrames(scene, 1);
        EXPECT_EQ(calls, Calls{"actived"}) << c.name;
        screen.Close();
        StepSeconds(scene, 0.05);
        EXPECT_TRUE(Shown(screen)) << c.name;
        StepSeconds(scene, 0.07);
        EXPECT_FALSE(Shown(screen)) << c.name;
        EXPECT_EQ(calls, (Calls{"actived", "closed"})) << c.name;

        // An animator that lacks the clip is not reported this way; a missing animator is.
        const int named = log->Contains("UIBase on 'Shop': no animator to play 'Active'") ? 1 : 0;
        EXPECT_EQ(named, c.withAnimator ? 0 : 1) << c.name;
    }
}

}  // namespace
}  // namespace rg
