/*
 * Checks the list helpers, the animator's clip lookup and the two-key map on small hand-made
 * inputs. The random helpers share one generator, so a test that depends on its state seeds it
 * first. Bad input is expected to be logged and answered with a default, which is why those tests
 * open a log capture before the bad call.
 */
#include "core/AnimatorExtension.h"
#include "core/ListExtension.h"
#include "core/MultiKeyDictionary.h"

#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioClip.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <numeric>
#include <queue>
#include <stack>
#include <string>
#include <vector>

namespace rg {
namespace {

using platform::ScopedLogCapture;

TEST(ListExtensionTest, ShuffleOfNoneOrOneItemDrawsNoNumber) {
    ListExtension::Seed(5);
    // A copy of the generator's state; comparing against it later shows whether a shuffle drew
    // anything.
    const ListExtension::Generator before = ListExtension::rng();

    std::vector<int> none;
    std::vector<int> one{42};
    EXPECT_EQ(&ListExtension::Shuffle(none), &none);
    EXPECT_TRUE(none.empty());
    ListExtension::Shuffle(one);
    EXPECT_EQ(one, std::vector<int>{42});
    EXPECT_TRUE(ListExtension::rng() == before);

    // Two items are the shortest list that needs a draw, which also proves that the comparison
    // with the copy can fail.
    std::vector<int> two{1, 2};
    ListExtension::Shuffle(two);
    EXPECT_FALSE(ListExtension::rng() == before);
}

TEST(ListExtensionTest, TheSameSeedReplaysTheSameShufflesAndPicks) {
    // Seeds on every call and appends five picks to the 20 shuffled items, so one comparison of
    // vectors covers both Shuffle and GetRandom.
    auto run = [] {
        ListExtension::Seed(1234);
        std::vector<int> items(20);
        std::iota(items.begin(), items.end(), 0);
        ListExtension::Shuffle(items);
        std::vector<int> picks;
        for (int i = 0; i < 5; ++i) picks.push_back(ListExtension::GetRandom(items));
        items.insert(items.end(), picks.begin(), picks.end());
        return items;
    };
    const std::vector<int> first = run();
    EXPECT_EQ(run(), first);

    // The five picks at the end repeat values of the list, so they are cut off before the
    // permutation check.
    std::vector<int> shuffled(first.begin(), first.begin() + 20);
    std::sort(shuffled.begin(), shuffled.end());
    std::vector<int> expected(20);
    std::iota(expected.begin(), expected.end(), 0);
    EXPECT_EQ(shuffled, expected);  // a permutation of what went in
}

TEST(ListExtensionTest, EndOperationsOnVectorsAndDeques) {
    std::deque<std::string> list{"b", "c"};
    ListExtension::AddFront(list, "a");
    EXPECT_EQ(ListExtension::Front(list), "a");
    EXPECT_EQ(ListExtension::Back(list), "c");
    EXPECT_EQ(ListExtension::RemoveFront(list), "a");
    EXPECT_EQ(ListExtension::RemoveBack(list), "c");
    EXPECT_EQ(list, std::deque<std::string>{"b"});

    std::vector<int> numbers{1, 2, 3};
    ListExtension::Swap(numbers, 0, 2);
    EXPECT_EQ(numbers, (std::vector<int>{3, 2, 1}));

    std::queue<int> queue;
    std::stack<int> stack;
    EXPECT_TRUE(ListExtension::IsEmpty(queue));
    EXPECT_TRUE(ListExtension::IsEmpty(stack));
    stack.push(1);
    EXPECT_FALSE(ListExtension::IsEmpty(stack));
    EXPECT_FALSE(ListExtension::IsEmpty(numbers));
}

TEST(ListExtensionTest, BadArgumentsLogAndLeaveTheListAlone) {
    ScopedLogCapture log;
    std::vector<int> empty;
    // For ints the default is 0, which a list could also hold; the log line is what tells the two
    // apart.
    EXPECT_EQ(ListExtension::GetRandom(empty), 0);
    EXPECT_EQ(ListExtension::RemoveBack(empty), 0);
    EXPECT_TRUE(log->Contains("ListExtension.GetRandom: the list is empty"));
    EXPECT_TRUE(log->Contains("ListExtension.RemoveBack: the list is empty"));

    std::vector<int> numbers{1, 2};
    // Index 2 is the first one past a list of two items, and the valid index 0 beside it must not
    // be written either.
    ListExtension::Swap(numbers, 0, 2);
    EXPECT_EQ(numbers, (std::vector<int>{1, 2}));
    EXPECT_TRUE(log->Contains("index 0 or 2 is outside a list of 2 items"));
}

TEST(ListExtensionTest, GetDurationReadsTheClipOrFallsBackToTheDefault) {
    // Half a second of samples is far from the default of 3.0, so the result shows which of the
    // two was returned.
    auto halfSecond = std::make_shared<const platform::AudioClip>(
        "Half", std::vector<float>(platform::AudioClip::kSampleRate / 2, 0.0f));
    EXPECT_FLOAT_EQ(ListExtension::GetDuration(halfSecond, 3.0f), 0.5f);

    ScopedLogCapture log;
    EXPECT_FLOAT_EQ(ListExtension::GetDuration(nullptr, 3.0f), 3.0f);
    EXPECT_EQ(log->Count("Fail to get duration of audio clip"), 1);
}

TEST(AnimatorExtensionTest, TheLastClipOfTheNameWinsAndAMissingNameIsZero) {
    platform::Scene scene;
    auto& animator = scene.CreateObject("Screen").AddComponent<platform::Animator>();
    // "Active" is listed with 0.25 and then 0.4, so a lookup that stopped at the first match would
    // give 0.25.
    animator.clips = {{"Active", 0.25f}, {"Deactive", 0.2f}, {"Active", 0.4f}};
    EXPECT_FLOAT_EQ(AnimatorExtension::LengAnimation(animator, "Active"), 0.4f);
    EXPECT_FLOAT_EQ(AnimatorExtension::LengAnimation(animator, "Deactive"), 0.2f);
    EXPECT_FLOAT_EQ(AnimatorExtension::LengAnimation(animator, "Idle"), 0.0f);

    ScopedLogCapture log;
    EXPECT_FLOAT_EQ(AnimatorExtension::LengAnimation(nullptr, "Active"), 0.0f);
    EXPECT_TRUE(log->Contains("no animator to read clip 'Active' from"));
}

TEST(MultiKeyDictionaryTest, IndexingAddsAnInnerMapButContainsKeyNeverDoes) {
    MultiKeyDictionary<std::string, int, float> table;
    EXPECT_FALSE(table.ContainsKey("a", 1));
    EXPECT_TRUE(table.empty());

    table["a"][1] = 2.5f;
    EXPECT_TRUE(table.ContainsKey("a", 1));
    EXPECT_FALSE(table.ContainsKey("a", 2));
    // Indexing with "b" is enough to create its empty inner map, and that map counts in the size:
    // "a" and "b" make 2.
    EXPECT_TRUE(table["b"].empty());
    EXPECT_EQ(table.size(), 2u);
}

}  // namespace
}  // namespace rg
