/*
 * Plays sequences, timelines that hold tweens, callbacks and intervals and are stepped by the
 * manager as one tween. The tests build a timeline from Move and Note, advance it mostly by
 * quarter seconds, and compare both the moved floats and the log of callbacks, whose order matters
 * as much as its content. A timeline takes new items only until it starts. After that its nested
 * tweens share its pauses, loops and kill, and a speed-based step gets its length only when the
 * timeline reaches it.
 */
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/tween/TweenManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace rg::platform {
namespace {

class TestTarget : public Object {
public:
    using Object::MarkDestroyed;
};

class TweenSequenceTest : public testing::Test {
protected:
    // A linear tween of `value` that logs its start and completion under `name`.
    Tween Move(float& value, float to, float duration, std::string name = "") {
        // `value` is captured by reference and must outlive the tween; the tests pass the
        // fixture's own floats.
        Tween t =
            tweens.To([&value] { return value; }, [&value](float v) { value = v; }, to, duration)
                .SetEase(Ease::Linear);
        // Unnamed tweens keep their start and completion callbacks free for a test to set.
        if (!name.empty()) {
            t.OnStart([this, name] { log.push_back(name + " start"); });
            t.OnComplete([this, name] { log.push_back(name + " complete"); });
        }
        return t;
    }
    std::function<void()> Note(std::string text) {
        return [this, text] { log.push_back(text); };
    }
    void Step(int frames = 1, float dt = 0.25f) {
        for (int i = 0; i < frames; ++i) tweens.Update(dt, dt);
    }
    // Empties the log as it returns it, so each check sees only what happened since the previous
    // one.
    std::vector<std::string> TakeLog() { return std::exchange(log, {}); }

    TweenManager tweens;
    float x = 0, y = 0, z = 0;
    std::vector<std::string> log;
};

using Log_ = std::vector<std::string>;

// The timeline in seconds: A 0 to 1, B 0 to 0.5 beside it, D at 0.25, E 0.5 to 1.5, C at 1. The
// length of 1.5 comes from E, which outlasts the appended part.
TEST_F(TweenSequenceTest, AppendJoinInsertAndCallbacksPlayInTimelineOrder) {
    Sequence s = tweens.NewSequence()
                     .Append(Move(x, 1, 1, "A"))
                     .Join(Move(y, 1, 0.5f, "B"))
                     .AppendCallback(Note("C"))
                     .InsertCallback(0.25f, Note("D"))
                     .Insert(0.5f, Move(z, 1, 1, "E"))
                     .OnComplete(Note("sequence complete"));
    EXPECT_FLOAT_EQ(s.Duration(), 1.5f);

    Step();  // 0.25
    // D was added after C but plays first: time decides, not the order of adding.
    EXPECT_EQ(TakeLog(), (Log_{"A start", "B start", "D"}));
    EXPECT_FLOAT_EQ(x, 0.25f);
    EXPECT_FLOAT_EQ(y, 0.5f);
    Step();  // 0.5
    EXPECT_EQ(TakeLog(), (Log_{"B complete", "E start"}));
    EXPECT_FLOAT_EQ(y, 1);
    EXPECT_FLOAT_EQ(z, 0);
    Step();  // 0.75
    EXPECT_TRUE(TakeLog().empty());
    EXPECT_FLOAT_EQ(z, 0.25f);
    Step();  // 1.0
    // A ends and C is due at the same moment; the tween's completion comes before the callback
    // appended behind it.
    EXPECT_EQ(TakeLog(), (Log_{"A complete", "C"}));
    EXPECT_FLOAT_EQ(x, 1);
    Step(2);  // 1.5
    EXPECT_EQ(TakeLog(), (Log_{"E complete", "sequence complete"}));
    EXPECT_FLOAT_EQ(z, 1);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenSequenceTest, SpeedBasedStepTakesItsDistanceWhenTheSequenceReachesIt) {
    // At build time x is 4 units from 4; when the second step starts it is 6 units away.
    Sequence s = tweens.NewSequence()
                     .Append(Move(x, 10, 1))
                     .Append(Move(x, 4, 2).SetSpeedBased())
                     .Join(Move(y, 1, 1, "joined"))
                     .AppendCallback(Note("after"))
                     .InsertCallback(1.5f, Note("inserted at 1.5"));
    // 1 s for the first step plus 1 s for the joined tween, the only known length in the second.
    EXPECT_FLOAT_EQ(s.Duration(), 2);  // the speed-based step counts 0 s until it starts

    Step(4);  // 1.0: the second step starts at x = 10
    EXPECT_FLOAT_EQ(x, 10);
    // 6 units at 2 units/s take 3 s, so the end moves from 2 to 4, and the callback appended after
    // it moves along.
    EXPECT_FLOAT_EQ(s.Duration(), 4);
    EXPECT_EQ(TakeLog(), (Log_{"joined start"}));
    Step(2);  // 1.5: inserted items keep their time
    // 0.5 s into the step: 10 - 2 * 0.5 = 9.
    EXPECT_FLOAT_EQ(x, 9);
    EXPECT_EQ(TakeLog(), (Log_{"inserted at 1.5"}));
    Step(4);  // 2.5
    EXPECT_FLOAT_EQ(x, 7);
    // The joined tween ran from 1 to 2, so its own length was not stretched along with the step
    // beside it.
    EXPECT_EQ(TakeLog(), (Log_{"joined complete"}));
    Step(5);  // 3.75
    EXPECT_FLOAT_EQ(x, 4.5f);
    EXPECT_TRUE(TakeLog().empty());
    Step();  // 4.0
    EXPECT_FLOAT_EQ(x, 4);
    EXPECT_EQ(TakeLog(), (Log_{"after"}));
    EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenSequenceTest, SpeedBasedStepInsideANestedSequenceMovesTheOuterTimelineToo) {
    Sequence inner =
        tweens.NewSequence().Append(Move(x, 10, 1)).Append(Move(x, 4, 2).SetSpeedBased());
    Sequence outer = tweens.NewSequence().Append(inner).AppendCallback(Note("after inner"));
    // The inner timeline grows to 1 + 3 = 4 s once its second step starts. At 3.75 s the outer
    // callback must still be waiting, although it was appended when that step counted 0 s.
    Step(15);  // 3.75
    EXPECT_TRUE(log.empty());
    Step();  // 4.0
    EXPECT_EQ(TakeLog(), (Log_{"after inner"}));
    EXPECT_FLOAT_EQ(x, 4);
    EXPECT_FALSE(outer.IsActive());
}

TEST_F(TweenSequenceTest, RestartLoopsRewindNestedTweensToTheirStart) {
    int steps = 0, completes = 0, aCompletes = 0;
    Sequence s = tweens.NewSequence()
                     .Append(Move(x, 10, 1).OnComplete([&] { ++aCompletes; }))
                     .Append(Move(y, 10, 1))
                     .SetLoops(2)
                     .OnStepComplete([&] { ++steps; })
                     .OnComplete([&] { ++completes; });
    Step(8);  // 2.0: the first run is over
    EXPECT_EQ(steps, 1);
    // A quarter second into the second run: `x` was put back to 0 and is on its way again, and its
    // completion count has not changed yet.
    Step();  // 2.25
    EXPECT_FLOAT_EQ(x, 2.5f);
    EXPECT_FLOAT_EQ(y, 0);  // back at its start until the second run reaches it
    EXPECT_EQ(aCompletes, 1);
    Step(7);  // 4.0
    EXPECT_FLOAT_EQ(x, 10);
    EXPECT_FLOAT_EQ(y, 10);
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(aCompletes, 2);  // a nested tween completes once per run of its sequence
    EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenSequenceTest, EndlessBackAndForthSequence) {
    Sequence s = tweens.NewSequence()
                     .Append(Move(x, 10, 1))
                     .Append(Move(x, 0, 1))
                     .SetLoops(-1)
                     .SetId("Triangle");
    // Each run lasts 2 s, so 4.25 s is 0.25 s into the third.
    Step(17);  // 4.25: third run, on the way out
    EXPECT_FLOAT_EQ(x, 2.5f);
    // 1.25 s into the run, a quarter of the way back: 10 - 2.5 = 7.5.
    Step(4);  // 5.25: on the way back
    EXPECT_FLOAT_EQ(x, 7.5f);
    EXPECT_EQ(s.CompletedLoops(), 2);
    EXPECT_EQ(tweens.Kill("Triangle"), 1);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenSequenceTest, NestedTweensFollowTheirSequenceNotTheManager) {
    ScopedLogCapture capture;
    int childKills = 0;
    Tween child = Move(x, 10, 1).SetId("child").OnKill([&] { ++childKills; });
    Sequence s = tweens.NewSequence().Append(child).SetId("seq");
    // Once nested, the child can no longer be reached by its own id; only its sequence answers to
    // the manager.
    EXPECT_EQ(tweens.Kill("child"), 0);
    child.Pause();
    EXPECT_TRUE(capture->Contains("is nested in a sequence; pause or play the sequence instead"));
    // Counts the sequence alone, not the tween inside it.
    EXPECT_EQ(tweens.ActiveCount(), 1);

    Step(2);
    EXPECT_FLOAT_EQ(x, 5);
    EXPECT_EQ(tweens.Pause("seq"), 1);
    // The child reports the state of its sequence, although its own Pause was refused.
    EXPECT_FALSE(child.IsPlaying());
    Step(2);
    EXPECT_FLOAT_EQ(x, 5);
    EXPECT_EQ(tweens.Play("seq"), 1);
    Step();
    EXPECT_FLOAT_EQ(x, 7.5f);

    EXPECT_EQ(tweens.Kill("seq"), 1);
    // Killing the sequence kills what it holds, and the child's OnKill runs too.
    EXPECT_EQ(childKills, 1);
    EXPECT_FALSE(child.IsActive());
}

TEST_F(TweenSequenceTest, CompleteRunsEverythingLeftInOrder) {
    Sequence s = tweens.NewSequence()
                     .Append(Move(x, 10, 1, "A"))
                     .AppendCallback(Note("C"))
                     .Append(Move(y, 5, 1, "B"))
                     .OnComplete(Note("sequence complete"))
                     .OnKill(Note("sequence kill"));
    Step();
    // A has started and B has not. Complete plays the rest through in timeline order, so B starts,
    // ends and reports both, and the callback between them is not skipped.
    s.Complete();
    EXPECT_FLOAT_EQ(x, 10);
    EXPECT_FLOAT_EQ(y, 5);
    EXPECT_EQ(TakeLog(), (Log_{"A start", "A complete", "C", "B start", "B complete",
                               "sequence complete", "sequence kill"}));
    EXPECT_FALSE(s.IsActive());
}

// The prepend shifts A to 0.5 and "early" to 0.75. What is added later uses the new timeline: the
// second callback really plays at 0.25, and the last tween runs from 1.5 to 2.5.
TEST_F(TweenSequenceTest, PrependIntervalMovesEverythingAddedSoFar) {
    Sequence s = tweens.NewSequence()
                     .Append(Move(x, 10, 1))
                     .InsertCallback(0.25f, Note("early"))
                     .PrependInterval(0.5f)
                     .InsertCallback(0.25f, Note("inserted after the prepend"))
                     .Append(Move(y, 10, 1));
    EXPECT_FLOAT_EQ(s.Duration(), 2.5f);
    Step();  // 0.25
    EXPECT_EQ(TakeLog(), (Log_{"inserted after the prepend"}));
    Step();  // 0.5
    EXPECT_FLOAT_EQ(x, 0);
    EXPECT_TRUE(TakeLog().empty());
    Step();  // 0.75
    EXPECT_EQ(TakeLog(), (Log_{"early"}));
    Step();  // 1.0
    EXPECT_FLOAT_EQ(x, 5);
    Step(4);  // 2.0
    EXPECT_FLOAT_EQ(y, 5);
}

TEST_F(TweenSequenceTest, KillingTheSequenceFromANestedCallbackStopsTheRest) {
    // Declared first because the nested callback captures it by reference; it is assigned before
    // any step can run that callback.
    Sequence s;
    int childKills = 0;
    s = tweens.NewSequence()
            .Append(Move(x, 10, 0.5f).OnComplete([&] { s.Kill(); }).OnKill([&] { ++childKills; }))
            .AppendCallback(Note("never"))
            .Append(Move(y, 10, 1))
            .OnKill(Note("sequence kill"));
    // The first tween completes at 0.5 s, the very time the "never" callback is due. The kill must
    // take effect within that step, before the next item.
    Step(4);
    EXPECT_FLOAT_EQ(x, 10);
    EXPECT_FLOAT_EQ(y, 0);
    // The tween had already completed, yet it is still killed along with its sequence, once.
    EXPECT_EQ(childKills, 1);
    EXPECT_EQ(TakeLog(), (Log_{"sequence kill"}));
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(TweenSequenceTest, ItemsCanOnlyBeAddedBeforeTheSequenceStarts) {
    ScopedLogCapture capture;
    Sequence s = tweens.NewSequence().SetId("late").Append(Move(x, 10, 1));
    Step();
    s.AppendCallback(Note("late"));
    EXPECT_TRUE(capture->Contains(
        "Sequence.AppendCallback: sequence \"late\" has already started; items can only be added "
        "before it starts"));

    Tween running = Move(y, 1, 1);
    Step();
    // Nesting would give a tween that is already running a new clock, so it is refused.
    tweens.NewSequence().Append(running);
    EXPECT_TRUE(capture->Contains("has already started; only tweens that have not started"));

    Tween once = Move(z, 1, 1);
    Sequence first = tweens.NewSequence().Append(once);
    // A tween belongs to one sequence at most; a second owner would step it twice.
    tweens.NewSequence().Append(once);
    EXPECT_TRUE(capture->Contains("is already in a sequence"));
    // A sequence inside itself would have no end to its nesting.
    first.Append(first);
    EXPECT_TRUE(capture->Contains("would contain itself"));
}

TEST_F(TweenSequenceTest, DelayedCallRunsOnItsClock) {
    tweens.DelayedCall(0.5f, Note("game"));
    // With `true` the call waits on real time and so fires while the game is frozen.
    tweens.DelayedCall(0.5f, Note("real"), true);
    tweens.Update(0, 0.25f);
    tweens.Update(0, 0.25f);  // time scale 0: only real time goes on
    EXPECT_EQ(TakeLog(), (Log_{"real"}));
    Step(2);
    EXPECT_EQ(TakeLog(), (Log_{"game"}));
}

TEST_F(TweenSequenceTest, SequenceDelayAndIdsWork) {
    Sequence s =
        tweens.NewSequence().Append(Move(x, 10, 1)).SetDelay(0.5f).SetId(7).OnStart(Note("start"));
    // The two steps use up the 0.5 s delay exactly: the start is reported, but `x` has not moved.
    Step(2);
    EXPECT_EQ(TakeLog(), (Log_{"start"}));
    EXPECT_FLOAT_EQ(x, 0);
    Step();
    EXPECT_FLOAT_EQ(x, 2.5f);
    EXPECT_TRUE(tweens.IsTweening(7));
    EXPECT_FALSE(tweens.IsTweening("7"));
}

TEST_F(TweenSequenceTest, NestedTweenOfADestroyedTargetIsSkippedAndTheSequenceGoesOn) {
    TestTarget target;
    Sequence s = tweens.NewSequence()
                     .Append(Move(x, 10, 1).SetTarget(&target).OnKill(Note("child kill")))
                     .Join(Move(y, 10, 1))
                     .AppendCallback(Note("end"));
    Step();
    // A quarter of the way through: `x` is at 2.5 and stays there.
    target.MarkDestroyed();
    Step(3);
    EXPECT_FLOAT_EQ(x, 2.5f);
    EXPECT_FLOAT_EQ(y, 10);
    // The child goes without its OnKill, but its time on the timeline remains, so the callback
    // behind it still comes at 1 s.
    EXPECT_EQ(TakeLog(), (Log_{"end"}));
    EXPECT_FALSE(s.IsActive());
}

}  // namespace
}  // namespace rg::platform
