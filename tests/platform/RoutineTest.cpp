/*
 * Drives coroutine routines through real scene frames and checks when they resume, stop and clean
 * up. The routine tests start routines on a component, which owns them, then step the scene by
 * hand, so time moves only when the test moves it. A body runs inside StartRoutine up to its first
 * wait, and its later pieces run inside the stepped frames. Test state goes in as coroutine
 * parameters, because captures would live in the lambda object, often a temporary that is gone
 * before the first resume. The last test covers the clamping and scaling of time.
 */
#include "SceneTestSupport.h"

#include "platform/Log.h"
#include "platform/Ref.h"

#include <gtest/gtest.h>

namespace rg::platform {
namespace {

using testing::kFrame;
using testing::StepFrames;
using testing::StepSeconds;

class Host : public Component {};

// Counts destructions. As a local of a coroutine it shows that a suspended frame was torn down,
// since its destructor then runs without the body reaching its end.
struct Guard {
    int* counter;
    ~Guard() { ++*counter; }
};

Host& MakeHost(Scene& scene) { return scene.CreateObject("host").AddComponent<Host>(); }

TEST(Routine, RunsAtOnceUpToItsFirstWaitThenResumesOnGameTime) {
    Scene scene;
    Host& host = MakeHost(scene);
    std::vector<std::string> log;
    host.StartRoutine([](std::vector<std::string>& log) -> Routine {
        log.push_back("begin");
        co_await Wait(0.5);
        log.push_back("after 0.5");
    }(log));
    EXPECT_EQ(log, (std::vector<std::string>{"begin"}));
    // 54 frames of 1/120 s make 0.45 s, short of the 0.5 s wait; the 12 frames stepped next bring
    // it to 0.55 s.
    StepSeconds(scene, 0.45);
    EXPECT_EQ(log.size(), 1u);
    StepSeconds(scene, 0.1);
    EXPECT_EQ(log.back(), "after 0.5");
    EXPECT_EQ(scene.routines().Count(), 0);
}

TEST(Routine, TimeScaleZeroFreezesGameTimeButNotRealTime) {
    Scene scene;
    Host& host = MakeHost(scene);
    bool game = false, real = false;
    host.StartRoutine([](bool& done) -> Routine { co_await Wait(0.2); done = true; }(game));
    host.StartRoutine([](bool& done) -> Routine { co_await WaitRealtime(0.2); done = true; }(real));
    // The scale changes after both routines began to wait, so it has to act on waits in progress.
    // Over the next 120 frames the real-time wait passes its 0.2 s while the game-time wait gains
    // nothing.
    scene.time().SetTimeScale(0);
    StepSeconds(scene, 1.0);
    EXPECT_FALSE(game);
    EXPECT_TRUE(real);
    EXPECT_EQ(scene.time().FixedStepCount(), 0) << "no fixed steps while frozen";
    scene.time().SetTimeScale(1);
    StepSeconds(scene, 0.25);
    EXPECT_TRUE(game);
}

TEST(Routine, WaitUntilAlreadyTrueContinuesInTheSameFrame) {
    Scene scene;
    Host& host = MakeHost(scene);
    int stage = 0;
    bool flag = false;
    host.StartRoutine([](int& stage, bool& flag) -> Routine {
        co_await WaitUntil([] { return true; });
        stage = 1;
        co_await WaitUntil([&flag] { return flag; });
        stage = 2;
    }(stage, flag));
    EXPECT_EQ(stage, 1) << "no frame passes for a condition that already holds";
    StepFrames(scene, 3);
    EXPECT_EQ(stage, 1);
    // A plain bool cannot notify anyone, so the condition has to be tested again in the next
    // frame.
    flag = true;
    StepFrames(scene, 1);
    EXPECT_EQ(stage, 2);
}

TEST(Routine, NextFrameAndNestedRoutines) {
    Scene scene;
    Host& host = MakeHost(scene);
    std::vector<int> frames;
    auto inner = [](Scene& s, std::vector<int>& frames) -> Routine {
        co_await NextFrame();
        frames.push_back(static_cast<int>(s.time().FrameCount()));
    };
    host.StartRoutine([](Scene& s, std::vector<int>& frames, auto inner) -> Routine {
        co_await inner(s, frames);
        co_await inner(s, frames);
        frames.push_back(-1);
    }(scene, frames, inner));
    StepFrames(scene, 3);
    // The first inner routine resumes in frame 1, and the second must start in that same frame to
    // resume in frame 2. The -1 shows that the outer routine carries on after both.
    EXPECT_EQ(frames, (std::vector<int>{1, 2, -1}));
}

TEST(Routine, NextFixedStepResumesAfterAFixedStep) {
    Scene scene;
    Host& host = MakeHost(scene);
    std::int64_t resumedAt = -1;
    host.StartRoutine([](Scene& s, std::int64_t& at) -> Routine {
        co_await NextFixedStep();
        at = s.time().FixedStepCount();
    }(scene, resumedAt));
    StepFrames(scene, 1);  // 1/120 s: no fixed step owed yet
    EXPECT_EQ(resumedAt, -1);
    // Three frames make 0.025 s: enough for one fixed step of 0.02 s, short of a second.
    StepFrames(scene, 2);
    EXPECT_EQ(resumedAt, 1);
}

TEST(Routine, DeactivationAndDestructionStopRoutinesAndRunTheirCleanup) {
    Scene scene;
    Host& host = MakeHost(scene);
    int cleaned = 0, finished = 0;
    auto body = [](int& cleaned, int& finished) -> Routine {
        Guard g{&cleaned};
        co_await Wait(1.0);
        ++finished;
    };
    host.StartRoutine(body(cleaned, finished));
    host.gameObject().SetActive(false);
    EXPECT_EQ(cleaned, 1) << "deactivation destroys the frame at once";
    EXPECT_EQ(scene.routines().Count(), 0);

    host.gameObject().SetActive(true);
    host.StartRoutine(body(cleaned, finished));
    scene.Destroy(host.gameObject());
    // The frame is torn down inside Destroy itself, as no scene frame has run since.
    EXPECT_EQ(cleaned, 2);
    // Twice the 1 s wait, so a routine that survived would have finished by now.
    StepSeconds(scene, 2.0);
    EXPECT_EQ(finished, 0);
}

TEST(Routine, StartingOnAnInactiveObjectIsRefused) {
    Scene scene;
    Host& host = MakeHost(scene);
    host.gameObject().SetActive(false);
    bool ran = false;
    // The lambda is called before StartRoutine can refuse it, so ran stays false only because the
    // body does not begin until the routine is started.
    auto handle = host.StartRoutine([](bool& ran) -> Routine { ran = true; co_return; }(ran));
    EXPECT_FALSE(handle);
    EXPECT_FALSE(ran);
}

TEST(Routine, StopFromInsideItselfAndStopOneOfMany) {
    Scene scene;
    Host& host = MakeHost(scene);
    int a = 0, b = 0;
    RoutineHandle self;
    // The handle is taken by reference because the first pass of the loop runs before StartRoutine
    // has returned it. By the third pass, two frames later, self is filled. The stop then arrives
    // while the body is still running, and takes effect at the next wait.
    self = host.StartRoutine([](Host& host, RoutineHandle& self, int& a) -> Routine {
        for (;;) {
            ++a;
            if (a == 3) host.StopRoutine(self);
            co_await NextFrame();
        }
    }(host, self, a));
    host.StartRoutine([](int& b) -> Routine {
        for (;;) {
            ++b;
            co_await NextFrame();
        }
    }(b));
    StepFrames(scene, 10);
    EXPECT_EQ(a, 3);
    // One pass inside StartRoutine plus one in each of 10 frames; the other routine stopping
    // itself leaves this count alone.
    EXPECT_EQ(b, 11);
    host.StopAllRoutines();
    StepFrames(scene, 2);
    EXPECT_EQ(b, 11);
}

// Deactivating an object stops its own routines however its earlier ones ended, and a handle to
// a routine that has ended stops nothing, even once its task serves a new routine.
TEST(Routine, DeactivationStopsOnlyTheOwnersRoutinesAndOldHandlesStopNothing) {
    Scene scene;
    Host& a = MakeHost(scene);
    Host& b = scene.CreateObject("other").AddComponent<Host>();
    int ticksA = 0, ticksB = 0;
    auto ticking = [](int& ticks) -> Routine {
        for (;;) {
            ++ticks;
            co_await NextFrame();
        }
    };
    auto brief = []() -> Routine { co_await NextFrame(); };
    const RoutineHandle ended = a.StartRoutine(brief());
    ASSERT_TRUE(ended);
    StepFrames(scene, 2);
    EXPECT_FALSE(scene.routines().IsRunning(ended));

    a.StartRoutine(ticking(ticksA));
    b.StartRoutine(ticking(ticksB));
    // Two newer routines run by now. Had the old handle matched either of them, that one would
    // miss its count of 3, which is 1 at the start and 1 for each of two frames.
    scene.routines().Stop(ended);
    StepFrames(scene, 2);
    EXPECT_EQ(ticksA, 3);
    EXPECT_EQ(ticksB, 3);

    a.gameObject().SetActive(false);
    StepFrames(scene, 2);
    EXPECT_EQ(ticksA, 3);
    EXPECT_EQ(ticksB, 5);
    a.gameObject().SetActive(true);
    a.StartRoutine(ticking(ticksA));
    a.gameObject().SetActive(false);
    StepFrames(scene, 1);
    // The new routine ticks once inside StartRoutine, from 3 to 4, and is stopped before a frame
    // can resume it.
    EXPECT_EQ(ticksA, 4);
    EXPECT_EQ(scene.routines().Count(), 1);
}

TEST(Routine, AnExceptionStopsTheRoutineAndIsLogged) {
    Scene scene;
    Host& host = MakeHost(scene);
    ScopedLogCapture capture;
    host.StartRoutine([]() -> Routine {
        co_await NextFrame();
        throw std::runtime_error("boom");
    }());
    // The first of these frames resumes the routine into the throw, which must not escape from
    // Frame.
    StepFrames(scene, 2);
    EXPECT_TRUE(capture->Contains("boom"));
    EXPECT_EQ(scene.routines().Count(), 0);
}

TEST(Routine, RefHeldAcrossAWaitSeesTheTargetGo) {
    Scene scene;
    Host& host = MakeHost(scene);
    GameObject& target = scene.CreateObject("target");
    bool sawNull = false;
    // The Ref is taken by value, so it lives in the coroutine frame and can still be asked after
    // the wait; a plain reference would dangle.
    host.StartRoutine([](Ref<GameObject> target, bool& sawNull) -> Routine {
        co_await Wait(0.1);
        sawNull = !target;
    }(Ref<GameObject>(target), sawNull));
    scene.Destroy(target);
    StepSeconds(scene, 0.2);
    EXPECT_TRUE(sawNull);
}

TEST(Time, FrameDeltaIsClampedAndFixedStepsFollowGameTime) {
    Scene scene;
    scene.Frame(5.0);  // a stall
    EXPECT_NEAR(scene.time().UnscaledDeltaTime(), 0.1, 1e-6);
    // The 5 s stall counts as 0.1 s, which holds 5 fixed steps of 0.02 s.
    EXPECT_EQ(scene.time().FixedStepCount(), 5);
    scene.time().SetTimeScale(0.5f);
    EXPECT_NEAR(scene.time().DeltaTime(), 0.1, 1e-6) << "a new scale counts from the next frame";
    scene.Frame(0.04);
    EXPECT_NEAR(scene.time().DeltaTime(), 0.02, 1e-6);
    EXPECT_EQ(scene.time().FixedStepCount(), 6);
    EXPECT_EQ(scene.time().FrameCount(), 2);
    StepSeconds(scene, 1.0);
    // The clamped stall, the 0.04 s frame at half scale, and 120 frames making 1 s at half scale.
    EXPECT_NEAR(scene.time().GameTime(), 0.1 + 0.02 + 0.5, 1e-6);
    (void)kFrame;
}

}  // namespace
}  // namespace rg::platform
