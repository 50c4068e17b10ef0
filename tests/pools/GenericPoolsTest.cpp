/*
 * Exercises three ways of pooling Marker objects: one where a switched-off copy counts as free,
 * one with an explicit list of returned objects, and one that keeps an inner pool of the first
 * kind per template index. The fixtures build their pool in a new Scene, and the tests then take
 * and give back objects and read the public containers to check growth, reuse and order. Delayed
 * returns are routines that advance with scene time, so those tests start one, step the scene and
 * look at the active flag. Failures surface as logged errors, which a capture opened before the
 * failing call collects.
 */
#include "pools/GenericNestedPooling.h"
#include "pools/GenericObjectActivePooling.h"
#include "pools/GenericObjectPooling.h"

#include "platform/Log.h"
#include "platform/Scene.h"

#include "platform/SceneTestSupport.h"
#include "pools/PoolTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace rg {
namespace {

using platform::LogLevel;
using platform::Scene;
using platform::ScopedLogCapture;
using platform::Vector3;
using platform::testing::StepSeconds;
using rg::testing::MakePool;
using rg::testing::Marker;
using rg::testing::TemplateOf;

using ActivePool = GenericObjectActivePooling<Marker>;
using NestedPool = GenericNestedPooling<Marker>;
using FreeListPool = GenericObjectPooling<Marker>;

// Copies the text of Error lines alone, so a test can demand an exact number of errors whatever
// else was logged at other levels. The capture is read, not emptied, so a second call on the same
// capture would report the same lines again.
std::vector<std::string> Errors(ScopedLogCapture& capture) {
    std::vector<std::string> out;
    for (const auto& line : capture->Lines()) {
        if (line.level == LogLevel::Error) out.push_back(line.text);
    }
    return out;
}

// Counts the virtual returns, which delayed returns use and ReturnAllToPool does not.
class CountingPool : public ActivePool {
public:
    int returns = 0;
    // Counts first, then forwards to the base with a qualified call, which avoids recursing into
    // this override. Without the forward the object would stay active and the delayed-return tests
    // would fail.
    void ReturnToPool(Marker& obj) override {
        ++returns;
        ActivePool::ReturnToPool(obj);
    }
};

class ActivePoolTest : public ::testing::Test {
protected:
    ActivePoolTest() : pool(MakePool<CountingPool>(scene, "Pool")) {
        pool.templateObj = TemplateOf<Marker>("Marker");
        // The delay the timing tests below step around: 0.9 s of game time must leave an object on
        // and 1.1 s must have switched it off.
        pool.deactiveTime = 1.0f;
    }

    // Must stay declared before the pool: members are initialised in declaration order, and the
    // constructor passes the scene to MakePool.
    Scene scene;
    CountingPool& pool;
};

TEST_F(ActivePoolTest, GrowsOnlyWhenEveryCopyIsInUseAndReusesTheLowestFreeOne) {
    Marker* first = pool.GetObjPossible();
    ASSERT_NE(first, nullptr);
    // A new copy is a child of the pool and enabled inside the take, before the caller places it.
    EXPECT_EQ(first->transform().Parent(), &pool.transform());
    EXPECT_EQ(first->enabledAt.size(), 1u);

    Marker* second = pool.GetObjPossible();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_EQ(pool.pools.size(), 2u);

    first->transform().SetPosition({5, 0, 0});
    first->gameObject().SetActive(false);  // its own logic gave it back
    second->gameObject().SetActive(false);
    // Both copies are free and second was released last, so getting first shows that position in
    // the pools list decides, not the latest release.
    EXPECT_EQ(pool.GetObjPossible(), first);
    EXPECT_TRUE(first->gameObject().activeSelf());
    // Enabled again at the place it was left, since placing comes after the take.
    EXPECT_EQ(first->enabledAt.back(), (Vector3{5, 0, 0}));
    EXPECT_EQ(pool.pools.size(), 2u);
}

// Copies made ahead behave as if each were made at its first take: free, asleep until then,
// after the copies already there, and the lowest free one still wins.
TEST_F(ActivePoolTest, CopiesMadeAheadSleepUntilTakenAndKeepTheLowestFreeRule) {
    Marker* old = pool.GetObjPossible();
    // The reserve is a total, not an addition: with one copy already there, a count of 3 makes two
    // more.
    pool.reserveCount = 3;
    pool.ReserveAhead();
    ASSERT_EQ(pool.pools.size(), 3u);
    // Starts at 1 because index 0 is the copy taken above, which is awake and has already been
    // enabled.
    for (std::size_t i = 1; i < 3; ++i) {
        const Marker& ahead = *pool.pools[i];
        EXPECT_FALSE(ahead.gameObject().activeSelf()) << i;
        EXPECT_TRUE(ahead.enabledAt.empty()) << "no OnEnable before its first take";
        EXPECT_EQ(ahead.transform().Parent(), &pool.transform());
    }
    pool.ReserveAhead();  // what exists counts
    EXPECT_EQ(pool.pools.size(), 3u);

    old->gameObject().SetActive(false);
    // Index 0 has just been freed while 1 and 2 still sleep, so the used copy wins over the unused
    // ones.
    EXPECT_EQ(pool.GetObjPossible(), old);
    Marker* next = pool.GetObjPossible();
    EXPECT_EQ(next, pool.pools[1].Get());
    EXPECT_EQ(next->enabledAt.size(), 1u) << "woken by the take";
    // Takes index 2, the last sleeping copy, so the following take has to grow the list to 4.
    pool.GetObjPossible();
    EXPECT_EQ(pool.pools.size(), 3u);
    pool.GetObjPossible();
    EXPECT_EQ(pool.pools.size(), 4u) << "beyond the reserve it grows as before";
}

TEST_F(ActivePoolTest, LocalTakeIgnoresAHiddenPoolObjectThatMakesEveryCopyLookFree) {
    Marker* inUse = pool.GetObjPossible();
    pool.gameObject().SetActive(false);
    // Hiding the parent leaves the copy's own active flag on. The local take judges by that flag,
    // finds nothing free and makes a second copy.
    Marker* local = pool.GetObjPossibleLocal();
    EXPECT_NE(local, inUse);
    EXPECT_EQ(pool.pools.size(), 2u);
    // The hierarchy test sees the in-use copy as free and hands it out again.
    EXPECT_EQ(pool.GetObjPossible(), inUse);
}

TEST_F(ActivePoolTest, ReturnAllSwitchesEveryCopyOffWithoutTheVirtualReturn) {
    pool.GetObjPossible();
    pool.GetObjPossible();
    pool.ReturnAllToPool();
    for (const auto& ref : pool.pools) EXPECT_FALSE(ref->gameObject().activeSelf());
    // An override of ReturnToPool therefore cannot rely on seeing objects that go back through
    // ReturnAllToPool.
    EXPECT_EQ(pool.returns, 0);
    EXPECT_EQ(pool.pools.size(), 2u);
}

TEST_F(ActivePoolTest, DelayedReturnWaitsGameTimeAndUsesTheVirtualReturn) {
    Marker* obj = pool.GetObjPossible();
    pool.DelayToDeactiveObj(*obj);
    // With the scale at 0 the next 3 s add nothing to the wait. Afterwards 0.9 s falls short of
    // the 1 s delay, and a further 0.2 s brings it to 1.1 s.
    scene.time().SetTimeScale(0);
    StepSeconds(scene, 3);
    EXPECT_TRUE(obj->gameObject().activeSelf()) << "frozen while the time scale is 0";
    scene.time().SetTimeScale(1);
    StepSeconds(scene, 0.9);
    EXPECT_TRUE(obj->gameObject().activeSelf());
    StepSeconds(scene, 0.2);
    EXPECT_FALSE(obj->gameObject().activeSelf());
    EXPECT_EQ(pool.returns, 1);

    // An explicit lifetime replaces deactiveTime.
    obj = pool.GetObjPossible();
    // 0.3 s is past the explicit 0.25 s but well short of the pool's 1 s, so only the passed
    // lifetime can explain the switch-off.
    pool.StartRoutine(pool.DelayDeactive(*obj, 0.25f));
    StepSeconds(scene, 0.3);
    EXPECT_FALSE(obj->gameObject().activeSelf());
}

TEST_F(ActivePoolTest, DelayedReturnSwitchesOffAnObjectHandedOutAgainMeanwhile) {
    Marker* obj = pool.GetObjPossible();
    pool.DelayToDeactiveObj(*obj);
    StepSeconds(scene, 0.3);
    obj->gameObject().SetActive(false);
    ASSERT_EQ(pool.GetObjPossible(), obj);  // in a new use now
    // The pending return belongs to the object, not to the use that started it: 0.3 + 0.8 = 1.1 s
    // after the start it fires, although the new use is just 0.8 s old.
    StepSeconds(scene, 0.8);
    EXPECT_FALSE(obj->gameObject().activeSelf());
}

TEST_F(ActivePoolTest, WithoutAutoDeactiveNoDelayedReturnHappens) {
    pool.autoDeactive = false;
    Marker* obj = pool.GetObjPossible();
    pool.DelayToDeactiveObj(*obj);
    // Starting the routine directly must respect the flag too, not just the DelayToDeactiveObj
    // route. The 3 s step outlasts both the 1 s and the 0.1 s delay.
    pool.StartRoutine(pool.DelayDeactive(*obj, 0.1f));
    StepSeconds(scene, 3);
    EXPECT_TRUE(obj->gameObject().activeSelf());
    EXPECT_EQ(pool.returns, 0);
}

TEST_F(ActivePoolTest, AutoDeactiveIsReadWhenTheReturnStarts) {
    Marker* obj = pool.GetObjPossible();
    pool.DelayToDeactiveObj(*obj);
    pool.autoDeactive = false;  // too late for the pending one
    StepSeconds(scene, 1.1);
    EXPECT_FALSE(obj->gameObject().activeSelf());
}

TEST_F(ActivePoolTest, PendingReturnsStopWhenThePoolObjectIsDisabled) {
    Marker* obj = pool.GetObjPossible();
    pool.DelayToDeactiveObj(*obj);
    pool.gameObject().SetActive(false);
    // Switched on again so that a surviving routine would have its chance to run. Re-enabling does
    // not resume the wait, so the object stays in use until something else returns it.
    pool.gameObject().SetActive(true);
    StepSeconds(scene, 2);
    EXPECT_TRUE(obj->gameObject().activeSelf());
    EXPECT_EQ(pool.returns, 0);
}

TEST_F(ActivePoolTest, TakingWithNoTemplateFailsWithOneErrorNamingThePool) {
    CountingPool& empty = MakePool<CountingPool>(scene, "EmptyPool");
    ScopedLogCapture capture;
    EXPECT_EQ(empty.GetObjPossible(), nullptr);
    auto errors = Errors(capture);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("EmptyPool"), std::string::npos) << errors[0];
    // A failed take must not leave an empty entry behind in the list.
    EXPECT_TRUE(empty.pools.empty());
}

class NestedPoolTest : public ::testing::Test {
protected:
    NestedPoolTest() : nested(MakePool<NestedPool>(scene, "Nested")) {
        // The gap in the middle separates two cases: index 1 is in range but has no template,
        // while 3 and -1 are out of range.
        nested.miniTemplates = {TemplateOf<Marker>("Spider"), {}, TemplateOf<Marker>("Bat")};
        nested.poolingTemplate = NestedPool::PoolingTemplateOf<CountingPool>("Inner");
    }

    Scene scene;
    NestedPool& nested;
};

TEST_F(NestedPoolTest, OneInnerPoolPerIndexNamedAfterItsTemplate) {
    nested.CheckAndAddPooling(2);
    nested.CheckAndAddPooling(2);
    ASSERT_EQ(nested.poolingDicts.size(), 1u);
    auto* inner = nested.PoolingOf(2);
    ASSERT_NE(inner, nullptr);
    EXPECT_NE(dynamic_cast<CountingPool*>(inner), nullptr) << "a copy of the pooling template";
    EXPECT_EQ(inner->gameObject().Name(), "Bat_Pooling");
    EXPECT_EQ(inner->transform().Parent(), &nested.transform());
    EXPECT_EQ(inner->templateObj.Name(), "Bat");
    // Counting children as well as entries would expose a second inner pool that was created but
    // never listed.
    EXPECT_EQ(nested.transform().ChildCount(), 1);
}

TEST_F(NestedPoolTest, InnerPoolsAreEnumeratedInCreationOrder) {
    // Index 2 is requested before 0 so that creation order differs from numeric order. The
    // repeated request for 2 further down must neither add nor move an entry.
    nested.CheckAndAddPooling(2);
    nested.CheckAndAddPooling(0);
    nested.CheckAndAddPooling(2);
    ASSERT_EQ(nested.poolingDicts.size(), 2u);
    EXPECT_EQ(nested.poolingDicts[0].first, 2);
    EXPECT_EQ(nested.poolingDicts[1].first, 0);
}

// Inner pools made ahead join the used ones (and move behind them) only at first use, so the
// enumeration order stays that of use; empty slots and zero counts make nothing.
TEST_F(NestedPoolTest, InnerPoolsMadeAheadAreEnumeratedInTheOrderOfFirstUse) {
    // Counts pair with miniTemplates by position: two copies for Spider, three for Bat, and the 5
    // is ignored because slot 1 has no template.
    nested.miniReserveCounts = {2, 5, 3};
    nested.ReserveAhead();
    EXPECT_TRUE(nested.poolingDicts.empty());
    EXPECT_EQ(nested.transform().ChildCount(), 2) << "slot 1 is empty";

    nested.CheckAndAddPooling(2);
    nested.CheckAndAddPooling(0);
    ASSERT_EQ(nested.poolingDicts.size(), 2u);
    EXPECT_EQ(nested.poolingDicts[0].first, 2);
    EXPECT_EQ(nested.poolingDicts[1].first, 0);
    EXPECT_EQ(nested.PoolingOf(2)->pools.size(), 3u);
    EXPECT_EQ(nested.PoolingOf(0)->pools.size(), 2u);
    EXPECT_EQ(nested.PoolingOf(0)->gameObject().Name(), "Spider_Pooling");
    EXPECT_EQ(nested.transform().Children().back(), &nested.PoolingOf(0)->transform());
    EXPECT_EQ(nested.transform().ChildCount(), 2) << "no second inner pool for a used index";
}

TEST_F(NestedPoolTest, ExistMiniTemplateByIndex) {
    const struct {
        int index;
        // Covers a filled first and last slot, the empty middle one, the index just past the end
        // and a negative one.
        bool exists;
    } cases[] = {{0, true}, {1, false}, {2, true}, {3, false}, {-1, false}};
    ScopedLogCapture capture;
    for (const auto& c : cases) EXPECT_EQ(nested.ExistMiniTemplate(c.index), c.exists) << c.index;
    EXPECT_TRUE(Errors(capture).empty()) << "a question, not an error";
}

TEST_F(NestedPoolTest, AnIndexOutsideTheTemplatesLogsOneLineAndMakesNothing) {
    for (int index : {3, -1}) {
        // A new capture per index keeps the first index's error out of the second's count.
        ScopedLogCapture capture;
        nested.CheckAndAddPooling(index);
        auto errors = Errors(capture);
        ASSERT_EQ(errors.size(), 1u) << index;
        EXPECT_NE(errors[0].find("Nested"), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(std::to_string(index)), std::string::npos) << errors[0];
    }
    EXPECT_TRUE(nested.poolingDicts.empty());
    EXPECT_EQ(nested.transform().ChildCount(), 0);
}

TEST_F(NestedPoolTest, AnEmptySlotMakesAnInnerPoolThatCannotHandOutObjects) {
    // An empty slot passes the range check, so the inner pool is made with a nameless template and
    // the error comes only at the take. ExistMiniTemplate answers false for this index, which lets
    // a caller find out beforehand.
    nested.CheckAndAddPooling(1);
    auto* inner = nested.PoolingOf(1);
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(inner->gameObject().Name(), "_Pooling");
    ScopedLogCapture capture;
    EXPECT_EQ(inner->GetObjPossible(), nullptr);
    EXPECT_EQ(Errors(capture).size(), 1u);
}

TEST_F(NestedPoolTest, ReturnAllSwitchesOffTheObjectsOfEveryInnerPoolAndKeepsThePools) {
    nested.CheckAndAddPooling(0);
    nested.CheckAndAddPooling(2);
    std::vector<Marker*> taken = {nested.PoolingOf(0)->GetObjPossible(), nested.PoolingOf(0)->GetObjPossible(),
                                  nested.PoolingOf(2)->GetObjPossible()};
    nested.ReturnAllToPool();
    for (Marker* m : taken) EXPECT_FALSE(m->gameObject().activeSelf());
    EXPECT_EQ(nested.poolingDicts.size(), 2u);
    // The inner pools must stay on themselves, since objects under a switched-off parent would not
    // be active in the scene when next taken.
    EXPECT_TRUE(nested.PoolingOf(0)->gameObject().activeSelf());
    EXPECT_TRUE(nested.PoolingOf(2)->gameObject().activeSelf());
    // Deactivating is the return: the next take reuses the first copy.
    EXPECT_EQ(nested.PoolingOf(0)->GetObjPossible(), taken[0]);
}

class FreeListPoolTest : public ::testing::Test {
protected:
    FreeListPoolTest() : pool(MakePool<FreeListPool>(scene, "FreeList")) {
        pool.templateObj = TemplateOf<Marker>("Marker");
    }

    Scene scene;
    FreeListPool& pool;
};

TEST_F(FreeListPoolTest, AFreshCopyJoinsTheListOnlyWhenReturned) {
    Marker* a = pool.GetObjPossible();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->transform().Parent(), &pool.transform());
    // The list holds returned objects, not those in use, unlike the active pool, which lists a
    // copy from its creation.
    EXPECT_TRUE(pool.pools.empty());

    a->gameObject().SetActive(false);  // switching off alone is no return here
    Marker* b = pool.GetObjPossible();
    EXPECT_NE(b, a);

    // Returned in the reverse of creation order, so that b coming out first proves the queue
    // follows returns.
    pool.ReturnToPool(*b);
    pool.ReturnToPool(*a);
    EXPECT_FALSE(b->gameObject().activeSelf());
    ASSERT_EQ(pool.pools.size(), 2u);
    // Oldest return first, switched on, off the list.
    EXPECT_EQ(pool.GetObjPossible(), b);
    EXPECT_TRUE(b->gameObject().activeSelf());
    ASSERT_EQ(pool.pools.size(), 1u);
    EXPECT_EQ(pool.pools[0].Get(), a);
}

TEST_F(FreeListPoolTest, ASecondReturnOfTheSameObjectListsItOnce) {
    Marker* a = pool.GetObjPossible();
    pool.ReturnToPool(*a);
    // A duplicate entry would let two later takes receive the same object.
    pool.ReturnToPool(*a);
    EXPECT_EQ(pool.pools.size(), 1u);
}

TEST_F(FreeListPoolTest, DelayedReturnListsTheObjectAfterItsLifetime) {
    pool.deactiveTime = 0.5f;
    Marker* a = pool.GetObjPossible();
    Marker* b = pool.GetObjPossible();
    // Without an argument the pool's 0.5 s applies, while b gets its own 1 s. At 0.6 s only a is
    // back, at 1.1 s both are, and a heads the list.
    pool.StartRoutine(pool.DelayDeactive(*a));
    pool.StartRoutine(pool.DelayDeactive(*b, 1.0f));
    StepSeconds(scene, 0.6);
    EXPECT_FALSE(a->gameObject().activeSelf());
    EXPECT_TRUE(b->gameObject().activeSelf());
    StepSeconds(scene, 0.5);
    EXPECT_FALSE(b->gameObject().activeSelf());
    ASSERT_EQ(pool.pools.size(), 2u);
    EXPECT_EQ(pool.pools[0].Get(), a);
}

}  // namespace
}  // namespace rg
