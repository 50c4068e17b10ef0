/*
 * Drives a TweenManager by hand and checks the values its tweens write, the callbacks they run and
 * what their handles report. The fixture owns one manager, two floats and a log; its Move helpers
 * start linear tweens on the floats or on a TestTarget. Step then feeds Update frames of 1/8 s, so
 * the value after n frames can be worked out exactly. Tweens are reached in three ways: through
 * the handle that creation returns, or through an id or a target passed to the manager. The later
 * tests cover ends that come early: destroyed targets, kills from inside callbacks, Complete, and
 * handles that outlive their tween or manager.
 */
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/tween/TweenManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace rg::platform {
namespace {

// An engine object whose destruction the test controls.
class TestTarget : public Object {
public:
    using Object::MarkDestroyed;
    float x = 0;
};

class TweenManagerTest : public testing::Test {
protected:
    // The linear ease replaces the default curve, so expected values are plain fractions of the
    // distance: 10 units in 1 s gives 1.25 for each frame of Step.
    Tween MoveX(float to, float duration) {
        return tweens.To([this] { return x; }, [this](float v) { x = v; }, to, duration)
            .SetEase(Ease::Linear);
    }
    Tween MoveY(float to, float duration) {
        return tweens.To([this] { return y; }, [this](float v) { y = v; }, to, duration)
            .SetEase(Ease::Linear);
    }
    Tween MoveTarget(TestTarget& t, float to, float duration) {
        // The pointer is both the tween's target, which the ByTarget calls look up and whose
        // destruction ends the tween, and what the getter and setter dereference. The object must
        // therefore outlive every step that can still run them.
        TestTarget* p = &t;
        return tweens
            .To(
                p, [p] { return p->x; }, [p](float v) { p->x = v; }, to, duration)
            .SetEase(Ease::Linear);
    }
    // Steps of 1/8 s keep every time exact in binary.
    void Step(int frames = 1, float dt = 0.125f) {
        // The same delta goes in as game time and as real time, so SetUpdate makes no difference
        // here. Tests that need the two clocks apart call Update themselves.
        for (int i = 0; i < frames; ++i) tweens.Update(dt, dt);
    }

    TweenManager tweens;
    float x = 0;
    float y = 0;
    std::vector<std::string> log;
};

TEST_F(TweenManagerTest, FirstStepComesAtTheNextUpdateAndReadsTheStartValueThen) {
    int starts = 0;
    Tween t = MoveX(10, 1).OnStart([&] { ++starts; });
    x = 2;  // moved after creation: the tween starts from here
    EXPECT_EQ(starts, 0);
    Step(2);
    EXPECT_EQ(starts, 1);
    // The getter ran at the first step, after x became 2, so 8 units are left and a quarter of
    // them gives 4. Reading at creation would give 2.5.
    EXPECT_FLOAT_EQ(x, 2 + 8 * 0.25f);
    EXPECT_FLOAT_EQ(t.Elapsed(), 0.25f);
    EXPECT_FLOAT_EQ(t.Duration(), 1.0f);
    Step(6);
    EXPECT_FLOAT_EQ(x, 10);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(starts, 1);
}

TEST_F(TweenManagerTest, DefaultEaseIsOutQuad) {
    tweens.To([this] { return x; }, [this](float v) { x = v; }, 8.0f, 1);
    // Half way through, OutQuad gives 1 - (1 - 0.5)^2 = 0.75, so x is 6. A linear ease would give
    // 4.
    Step(4);
    EXPECT_FLOAT_EQ(x, 8 * 0.75f);
}

TEST_F(TweenManagerTest, DelayHoldsTheValueAndTheStartUntilItIsOver) {
    int starts = 0;
    MoveX(10, 1).SetDelay(0.5f).OnStart([&] { ++starts; });
    Step(3);
    x = 6;  // changed during the delay: read as the start value
    // The fourth frame uses up the 0.5 s delay exactly. The tween starts with no run time left
    // over, so OnStart fires while x still holds its start value.
    Step(1);
    EXPECT_EQ(starts, 1);
    EXPECT_FLOAT_EQ(x, 6);
    Step(4);
    EXPECT_FLOAT_EQ(x, 6 + 4 * 0.5f);
}

TEST_F(TweenManagerTest, SpeedBasedTakesItsDurationFromTheDistanceWhenItStarts) {
    int completes = 0;
    // Built 10 units away at 2 units/s (5 s), but started 6 units away: 3 s.
    Tween t = MoveX(10, 2).SetSpeedBased().SetDelay(1).OnComplete([&] { ++completes; });
    EXPECT_FLOAT_EQ(t.Duration(), 0);  // not known before it starts
    Step(4);
    x = 4;
    Step(4);  // 1 s: the delay is over and the tween starts 6 units away
    EXPECT_FLOAT_EQ(t.Duration(), 3);
    EXPECT_FLOAT_EQ(x, 4);
    // Half a second at 2 units/s covers 1 unit, so x goes from 4 to 5.
    Step(4);
    EXPECT_FLOAT_EQ(x, 4 + 2 * 0.5f);
    Step(16);  // 2.5 s into the run
    EXPECT_FLOAT_EQ(x, 9);
    // This reaches 2.875 s of 3 s, the last frame before the end. The single step after it has to
    // bring the completion.
    Step(3);
    EXPECT_EQ(completes, 0);
    Step(1);
    EXPECT_EQ(completes, 1);
    EXPECT_FLOAT_EQ(x, 10);
}

TEST_F(TweenManagerTest, SpeedBasedAlreadyAtItsEndCompletesAtItsFirstStep) {
    x = 3;
    int completes = 0;
    // With no distance to cover, the duration comes out as 0 whatever the speed, and the first
    // step ends the tween instead of dividing its way into an undefined progress.
    MoveX(3, 4).SetSpeedBased().OnComplete([&] { ++completes; });
    Step();
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

struct LoopSample {
    // Seconds since the tween was made. Samples must be in rising order and on multiples of 1/8 s,
    // because the test steps forward until it reaches this time and never goes back.
    float time;
    float value;
    int steps;  // OnStepComplete calls so far
};

struct LoopCase {
    // Becomes the last part of the test's name, so it must be unique in the suite and made of
    // letters and digits.
    const char* name;
    // Values below 1 are counted as one run by the test body, so an endless tween can't be a case
    // here and has its own test.
    int loops;
    LoopType type;
    std::vector<LoopSample> samples;
    float finalValue;
    int finalSteps;
};

class TweenLoopTest : public TweenManagerTest, public testing::WithParamInterface<LoopCase> {};

// x from 0 to 10 in 1 s, linear.
INSTANTIATE_TEST_SUITE_P(
    TweenLoops, TweenLoopTest,
    testing::Values(
        LoopCase{"ZeroIsOneRun", 0, LoopType::Restart, {{0.5f, 5, 0}}, 10, 1},
        LoopCase{"OneYoyoIsOneRun", 1, LoopType::Yoyo, {{0.5f, 5, 0}}, 10, 1},
        LoopCase{"ThreeRestart", 3, LoopType::Restart, {{1.25f, 2.5f, 1}, {2.5f, 5, 2}}, 10, 3},
        LoopCase{"ThreeYoyo", 3, LoopType::Yoyo, {{1.25f, 7.5f, 1}, {2.25f, 2.5f, 2}}, 10, 3},
        LoopCase{"TwoYoyoEndsAtTheStart", 2, LoopType::Yoyo, {{1.5f, 5, 1}}, 0, 2}),
    [](const testing::TestParamInfo<LoopCase>& info) { return std::string(info.param.name); });

// Taking ThreeYoyo as an example: at 1.25 s the second run is going back and is a quarter done, so
// x is 7.5 after one step callback. At 2.25 s the third run goes forward again, x is 2.5, and two
// callbacks have run. An even number of yoyo runs ends at the start value, an odd number at the
// end value.
TEST_P(TweenLoopTest, ValuesAndStepCallbacks) {
    const LoopCase& c = GetParam();
    int steps = 0, completes = 0;
    Tween t =
        MoveX(10, 1).SetLoops(c.loops, c.type).OnStepComplete([&] { ++steps; }).OnComplete([&] {
            ++completes;
        });
    float now = 0;
    for (const LoopSample& s : c.samples) {
        // Sums of 0.125 are exact in a float, so the loop stops right on the sample time and not
        // one frame late.
        while (now < s.time) {
            Step();
            now += 0.125f;
        }
        EXPECT_FLOAT_EQ(x, s.value) << "at " << s.time;
        EXPECT_EQ(steps, s.steps) << "at " << s.time;
    }
    const int runs = c.loops < 1 ? 1 : c.loops;
    while (now < static_cast<float>(runs)) {
        // Checked before each remaining step, so a completion that comes even one frame early
        // fails here.
        EXPECT_EQ(completes, 0);
        Step();
        now += 0.125f;
    }
    EXPECT_FLOAT_EQ(x, c.finalValue);
    EXPECT_EQ(steps, c.finalSteps);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenManagerTest, EndlessYoyoKeepsGoing) {
    int steps = 0, completes = 0;
    Tween t =
        MoveX(10, 1).SetLoops(-1, LoopType::Yoyo).OnStepComplete([&] { ++steps; }).OnComplete([&] {
            ++completes;
        });
    Step(82);  // 10.25 s: ten runs done, the eleventh goes forward again
    EXPECT_EQ(steps, 10);
    EXPECT_FLOAT_EQ(x, 2.5f);
    EXPECT_TRUE(t.IsActive());
    EXPECT_EQ(completes, 0);
    // With true the loops are counted in, and endless loops make the total infinite. Without it
    // Duration gives one run.
    EXPECT_TRUE(std::isinf(t.Duration(true)));
}

TEST_F(TweenManagerTest, BigStepCrossesSeveralRunsAndCallsEachStep) {
    int steps = 0;
    MoveX(10, 0.25f).SetLoops(5).OnStepComplete([&] { ++steps; });
    // 0.75 s spans three runs of 0.25 s, and each must report its end although only one Update was
    // made.
    tweens.Update(0.75f, 0.75f);
    EXPECT_EQ(steps, 3);
    // Only 0.5 s of the tween is left. The rest of the second is dropped, so the count stops at 5
    // and not at 7.
    tweens.Update(1, 1);
    EXPECT_EQ(steps, 5);
    EXPECT_FLOAT_EQ(x, 10);
}

TEST_F(TweenManagerTest, WholeNumberTweenRoundsHalvesToEven) {
    int n = 0;
    std::vector<int> seen;
    tweens.To([&] { return n; }, [&](int v) { n = v; }, 4, 1).SetEase(Ease::Linear).OnUpdate([&] {
        // OnUpdate runs after the setter in the same step, so the list holds the value just
        // written. Rounding halves away from zero would give 1, 1, 2, 2, 3, 3, 4, 4 instead.
        seen.push_back(n);
    });
    Step(8);
    // Real values 0.5, 1, 1.5, 2, 2.5, 3, 3.5, 4.
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 2, 2, 3, 4, 4}));
}

TEST_F(TweenManagerTest, VectorAndColorTweens) {
    Vector2 v{0, 10};
    Color c{0, 0, 0, 1};
    tweens.To([&] { return v; }, [&](Vector2 n) { v = n; }, Vector2{4, 6}, 1).SetEase(Ease::Linear);
    tweens.To([&] { return c; }, [&](Color n) { c = n; }, Color{1, 0.5f, 0, 0}, 1)
        .SetEase(Ease::Linear);
    Step(2);
    EXPECT_FLOAT_EQ(v.x, 1);
    EXPECT_FLOAT_EQ(v.y, 9);
    EXPECT_FLOAT_EQ(c.r, 0.25f);
    EXPECT_FLOAT_EQ(c.a, 0.75f);
    Step(6);
    EXPECT_EQ(v, (Vector2{4, 6}));
    EXPECT_EQ(c, (Color{1, 0.5f, 0, 0}));
}

TEST_F(TweenManagerTest, GameTimeFreezesAtZeroDeltaWhileRealTimeGoesOn) {
    MoveX(10, 1);
    // SetUpdate(true) moves this tween to Update's second delta, the real time. The tween on x
    // stays on the first.
    MoveY(10, 1).SetUpdate(true);
    tweens.Update(0, 0.25f);  // time scale 0
    EXPECT_FLOAT_EQ(x, 0);
    EXPECT_FLOAT_EQ(y, 2.5f);
    tweens.Update(0.25f, 0.25f);
    EXPECT_FLOAT_EQ(x, 2.5f);
    EXPECT_FLOAT_EQ(y, 5);
}

TEST_F(TweenManagerTest, NumberAndTextIdsAreKeptApart) {
    int killedText = 0, killedNumber = 0;
    MoveX(10, 1).SetId("42").OnKill([&] { ++killedText; });
    MoveY(10, 1).SetId(42).OnKill([&] { ++killedNumber; });

    // The return value is the number of tweens reached. Only the one with the number 42 may stop;
    // the one with the text "42" goes on to 2.5.
    EXPECT_EQ(tweens.Pause(42), 1);
    Step(2);
    EXPECT_FLOAT_EQ(x, 2.5f);
    EXPECT_FLOAT_EQ(y, 0);
    EXPECT_TRUE(tweens.IsTweening(42));  // paused is still tweening

    EXPECT_EQ(tweens.Play(42), 1);
    EXPECT_EQ(tweens.Pause("42"), 1);
    Step(2);
    EXPECT_FLOAT_EQ(x, 2.5f);
    EXPECT_FLOAT_EQ(y, 2.5f);

    EXPECT_EQ(tweens.Kill("42"), 1);
    EXPECT_EQ(killedText, 1);
    EXPECT_EQ(killedNumber, 0);
    EXPECT_FALSE(tweens.IsTweening("42"));
    EXPECT_TRUE(tweens.IsTweening(42));
    EXPECT_EQ(tweens.Kill("Nothing"), 0);

    // The second argument makes the kill write the end value first, so y jumps from 2.5 to 10
    // before the tween is gone.
    EXPECT_EQ(tweens.Kill(42, true), 1);  // complete first
    EXPECT_FLOAT_EQ(y, 10);
    EXPECT_EQ(killedNumber, 1);
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(TweenManagerTest, NoneIdReachesNothing) {
    ScopedLogCapture capture;
    // This tween has no id of its own, so a bare comparison of ids could match it. The call must
    // log and leave it running instead.
    MoveX(10, 1);
    EXPECT_EQ(tweens.Kill(TweenId()), 0);
    EXPECT_TRUE(capture->Contains("the id is none"));
    EXPECT_EQ(tweens.ActiveCount(), 1);
}

TEST_F(TweenManagerTest, PausePlayAndKillByTarget) {
    TestTarget a, b;
    MoveTarget(a, 10, 1);
    // The target is what the tween answers to, not what it writes: this one belongs to a but moves
    // the fixture's y. That is why the calls for a count 2.
    tweens
        .To(
            &a, [this] { return y; }, [this](float v) { y = v; }, 10.0f, 1)
        .SetEase(Ease::Linear);
    MoveTarget(b, 10, 1);

    EXPECT_EQ(tweens.PauseTarget(&a), 2);
    Step(2);
    EXPECT_FLOAT_EQ(a.x, 0);
    EXPECT_FLOAT_EQ(y, 0);
    EXPECT_FLOAT_EQ(b.x, 2.5f);
    EXPECT_TRUE(tweens.IsTweeningTarget(&a));

    EXPECT_EQ(tweens.PlayTarget(&a), 2);
    Step(2);
    EXPECT_FLOAT_EQ(a.x, 2.5f);

    EXPECT_EQ(tweens.KillTarget(&a), 2);
    Step(2);
    EXPECT_FLOAT_EQ(a.x, 2.5f);
    EXPECT_FLOAT_EQ(b.x, 7.5f);
    EXPECT_FALSE(tweens.IsTweeningTarget(&a));
    EXPECT_EQ(tweens.ActiveCount(), 1);
}

// Queries by target follow SetTarget: a tween moved to another target answers for that one only,
// and a freed slot handed to a new tween answers for the new tween's target.
TEST_F(TweenManagerTest, TargetQueriesFollowRetargetingAndReusedSlots) {
    TestTarget a, b, c;
    Tween moved = MoveX(10, 1).SetTarget(&a);
    EXPECT_TRUE(tweens.IsTweeningTarget(&a));
    moved.SetTarget(&b);
    EXPECT_FALSE(tweens.IsTweeningTarget(&a));
    EXPECT_EQ(tweens.KillTarget(&a), 0);
    EXPECT_EQ(tweens.PauseTarget(&b), 1);
    EXPECT_EQ(tweens.PlayTarget(&b), 1);
    EXPECT_EQ(tweens.KillTarget(&b), 1);
    // Killing frees the slot only once an update has passed, so this step is what lets the next
    // tween take it over.
    Step();  // the killed tween's slot is free again

    // Killed oldest first, however late each was given the target.
    Tween older = MoveY(10, 1).OnKill([this] { log.push_back("older"); });
    MoveTarget(c, 10, 1).OnKill([this] { log.push_back("newer"); });
    EXPECT_FALSE(tweens.IsTweeningTarget(&b));
    EXPECT_EQ(tweens.KillTarget(&b), 0);
    // The older tween gets target c after the newer one had it. The kill order still follows
    // creation, so "older" must be logged first.
    older.SetTarget(&c);
    EXPECT_TRUE(tweens.IsTweeningTarget(&c));
    EXPECT_EQ(tweens.KillTarget(&c), 2);
    EXPECT_EQ(log, (std::vector<std::string>{"older", "newer"}));
}

TEST_F(TweenManagerTest, DestroyedTargetStopsSilentlyWhileAnotherLivesOn) {
    TestTarget a, b;
    int callbacks = 0;
    Tween onA = MoveTarget(a, 10, 1)
                    .OnUpdate([&] { ++callbacks; })
                    .OnComplete([&] { ++callbacks; })
                    .OnKill([&] { ++callbacks; });
    Tween onB = MoveTarget(b, 10, 1);
    Step(2);
    EXPECT_EQ(callbacks, 2);

    // The object is marked destroyed but its memory stays valid, so the test can still read a.x
    // and see that nothing wrote to it. The handle goes inactive at once, without waiting for an
    // update.
    a.MarkDestroyed();
    EXPECT_FALSE(onA.IsActive());
    Step(2);
    EXPECT_FLOAT_EQ(a.x, 2.5f);
    EXPECT_EQ(callbacks, 2);
    EXPECT_FLOAT_EQ(b.x, 5);
    EXPECT_TRUE(onB.IsActive());
    onA.Complete();  // a dead tween's handle is a no-op
    EXPECT_FLOAT_EQ(a.x, 2.5f);
}

TEST_F(TweenManagerTest, FreedTargetIsNeverTouchedAgain) {
    auto target = std::make_unique<TestTarget>();
    MoveTarget(*target, 10, 1).OnKill([] { FAIL() << "no callbacks for a freed target"; });
    Step();
    target.reset();  // the setter would write into freed memory if it ran
    // More frames than the seven the tween had left, so one that lived on would have written to
    // the target and finished.
    Step(10);
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(TweenManagerTest, TweenKillingItselfFromOnUpdate) {
    int updates = 0, kills = 0, completes = 0;
    // Declared before the tween is made because the callback captures it by reference; by the time
    // OnUpdate runs, the assignment has filled it in.
    Tween self;
    self = MoveX(10, 1)
               .OnUpdate([&] {
                   ++updates;
                   self.Kill();
               })
               .OnKill([&] { ++kills; })
               .OnComplete([&] { ++completes; });
    MoveY(10, 1);  // after it in the pass: still stepped this frame
    Step();
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(kills, 1);
    EXPECT_FLOAT_EQ(y, 1.25f);
    Step(10);
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(completes, 0);
    EXPECT_FLOAT_EQ(x, 1.25f);
}

TEST_F(TweenManagerTest, TweenKillingOthersFromItsCallback) {
    float z = 0;
    // Tweens are stepped in the order they were made, so this one goes before the killer and the
    // one in later goes after it.
    Tween before = MoveY(10, 1);
    Tween later;
    MoveX(10, 0.25f).OnComplete([&] {
        before.Kill();
        later.Kill();
    });
    later = tweens.To([&] { return z; }, [&](float v) { z = v; }, 10.0f, 1).SetEase(Ease::Linear);
    Step();
    Step();  // the killer completes; `later` comes after it and gets no step this frame
    // The tween on y had its second step before the killer completed, so it stands at 2.5. The one
    // on z was killed before its second step and stays at 1.25.
    EXPECT_FLOAT_EQ(y, 2.5f);
    EXPECT_FLOAT_EQ(z, 1.25f);
    Step(4);
    EXPECT_FLOAT_EQ(y, 2.5f);
    EXPECT_FLOAT_EQ(z, 1.25f);
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(TweenManagerTest, KillAllFromACallbackAndTweensMadeInCallbacksWaitForTheNextUpdate) {
    int kills = 0;
    float z = 0;
    // Three tweens before the killer and three after it, so KillAll meets some already stepped in
    // this pass and some still waiting.
    for (int i = 0; i < 3; ++i) MoveY(10, 1).OnKill([&] { ++kills; });
    MoveX(10, 0.125f).OnComplete([&] {
        // Must come before the new tween is made, or that tween would be killed as well.
        tweens.KillAll();
        tweens.To([&] { return z; }, [&](float v) { z = v; }, 10.0f, 1).SetEase(Ease::Linear);
    });
    for (int i = 0; i < 3; ++i) MoveY(10, 1).OnKill([&] { ++kills; });
    Step();
    EXPECT_EQ(kills, 6);
    EXPECT_EQ(tweens.ActiveCount(), 1);  // only the one made after KillAll
    EXPECT_FLOAT_EQ(z, 0);
    Step();
    EXPECT_FLOAT_EQ(z, 1.25f);
}

TEST_F(TweenManagerTest, CompleteRunsTheRemainingCallbacksInOrder) {
    Tween t = MoveX(10, 1)
                  .SetLoops(3)
                  .SetDelay(5)
                  .OnStart([&] { log.push_back("start"); })
                  .OnUpdate([&] { log.push_back("update"); })
                  .OnStepComplete([&] { log.push_back("step"); })
                  .OnComplete([&] { log.push_back("complete"); })
                  .OnKill([&] { log.push_back("kill"); });
    Step();
    x = 4;
    // Called inside the 5 s delay, so nothing has been logged yet. The start comes first, then a
    // single update for the whole jump, one step callback for each of the three runs, and the two
    // endings.
    t.Complete();
    EXPECT_FLOAT_EQ(x, 10);
    EXPECT_EQ(log, (std::vector<std::string>{"start", "update", "step", "step", "step", "complete",
                                             "kill"}));
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenManagerTest, CompleteOfAnEndlessTweenEndsItsCurrentRun) {
    Tween t = MoveX(10, 1).SetLoops(-1, LoopType::Yoyo);
    Step(12);  // in the second run, going back
    // An endless tween has no last run to jump to, so the run in progress is finished. The second
    // yoyo run goes back, which leaves x at 0 and not at 10.
    t.Complete();
    EXPECT_FLOAT_EQ(x, 0);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenManagerTest, HandlesOfDeadTweensAndOfAGoneManagerAreNoOps) {
    // A manager of its own, so that it can be destroyed while handles to its tweens are still
    // around.
    auto manager = std::make_unique<TweenManager>();
    Tween t = manager->To([this] { return x; }, [this](float v) { x = v; }, 1.0f, 0.125f);
    manager->Update(1, 1);
    EXPECT_FALSE(t.IsActive());
    t.SetEase(Ease::InBack).SetLoops(3).SetId("gone").Pause().Play();
    EXPECT_EQ(manager->ActiveCount(), 0);

    Tween live = manager->To([this] { return y; }, [this](float v) { y = v; }, 1.0f, 1);
    EXPECT_TRUE(live.IsPlaying());
    live.Pause();
    EXPECT_TRUE(live.IsActive());
    EXPECT_FALSE(live.IsPlaying());
    manager.reset();
    EXPECT_FALSE(live.IsActive());
    live.Kill(true);
    live.SetDelay(1).OnComplete([] {});
    EXPECT_EQ(live.Duration(), 0);
    EXPECT_FALSE(Tween().IsActive());
}

TEST_F(TweenManagerTest, SlotsAreReusedWithoutReviving) {
    Tween first = MoveX(1, 0.125f);
    Step();
    Tween second = MoveY(1, 1);
    EXPECT_FALSE(first.IsActive());
    EXPECT_TRUE(second.IsActive());
    EXPECT_FALSE(first == second);
    // The stale handle must not reach the tween that came after it, even if both have used the
    // same slot.
    first.Kill();
    EXPECT_TRUE(second.IsActive());
}

TEST_F(TweenManagerTest, BadArgumentsAreReportedNotFatal) {
    ScopedLogCapture capture;
    // The type is spelled out because a null getter gives the compiler nothing to deduce it from.
    Tween none = tweens.To<float>(
        nullptr, [](float) {}, 1.0f, 1);
    EXPECT_FALSE(none.IsActive());
    EXPECT_TRUE(capture->Contains("TweenManager::To: the getter or the setter is empty"));

    MoveX(10, -2).SetId("neg");
    EXPECT_TRUE(capture->Contains("duration -2 must be a finite number of seconds"));
    Step();
    EXPECT_FLOAT_EQ(x, 10);  // treated as 0 s

    // The id is set before the loops so that the message can name the tween. -1 stands for
    // endless; -5 is reported.
    MoveY(10, 1).SetId("loops").SetLoops(-5);
    EXPECT_TRUE(capture->Contains("-5 loops for tween \"loops\""));

    Tween punch = tweens.Punch(
        nullptr, [] { return Vector3{}; }, [](Vector3) {}, {1, 0, 0}, 1);
    // A punch is given a strength instead of an end value, so there is no distance to turn a speed
    // into a duration.
    punch.SetSpeedBased();
    EXPECT_TRUE(capture->Contains("has no distance"));
}

TEST_F(TweenManagerTest, UpdateFromInsideACallbackIsRefused) {
    ScopedLogCapture capture;
    MoveX(10, 1).OnUpdate([&] { tweens.Update(1, 1); });
    Step();
    // One frame of movement only. Had the nested update gone through, its extra second would have
    // taken x to 10.
    EXPECT_FLOAT_EQ(x, 1.25f);
    EXPECT_TRUE(capture->Contains("called from inside a tween callback"));
}

}  // namespace
}  // namespace rg::platform
