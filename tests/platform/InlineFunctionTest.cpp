/*
 * Checks three small building blocks by what can be observed from outside: a callable wrapper, an
 * allocator that reuses freed blocks, and an identifier made from a text or a number. The wrapper
 * tests follow a shared counter through copies, moves and assignments and then look for copies
 * left alive. The allocator tests compare addresses and the counters kept for each family of
 * types. The identifier tests compare pairs of ids, and their hashes where the ids are equal.
 */
#include "platform/InlineFunction.h"
#include "platform/RecyclingAllocator.h"
#include "platform/tween/TweenId.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <string>

namespace rg::platform {
namespace {

// Counts the live copies of a captured value, to see each is destroyed exactly once.
struct Tracked {
    // Copies share this one counter, so calls through any of them add up, and it lives exactly as
    // long as the last copy does.
    std::shared_ptr<int> calls = std::make_shared<int>(0);
    std::array<char, 16> padding{};
    void operator()() const { ++*calls; }
};

// The same callable with a size chosen by the test, to make it too large to be stored inline.
template <std::size_t Size>
struct Big {
    std::shared_ptr<int> calls = std::make_shared<int>(0);
    std::array<char, Size> padding{};
    void operator()() const { ++*calls; }
};

template <typename Callable>
void CheckCopiesAndMoves() {
    Callable callable;
    // Watches the counter without keeping it alive, so it expires only when the last copy of the
    // callable is gone.
    const std::weak_ptr<int> alive = callable.calls;
    {
        InlineFunction<void()> f(callable);
        InlineFunction<void()> copy(f);
        InlineFunction<void()> moved(std::move(f));
        // A moved-from wrapper must be empty and not hold a second usable copy.
        EXPECT_FALSE(f);
        copy();
        moved();
        InlineFunction<void()> assigned;
        assigned = copy;
        assigned();
        assigned = std::move(moved);
        assigned();
        EXPECT_FALSE(moved);
        // One call each through copy and moved, and two through assigned, which held first a copy
        // and then the moved state.
        EXPECT_EQ(*callable.calls, 4);
        // Gives the local callable a new counter, so from here only the wrappers hold the old one,
        // and they end with this block.
        callable = {};
    }
    EXPECT_TRUE(alive.expired()) << "a copy of the captured state was never destroyed";
}

TEST(InlineFunctionTest, CopiesAndMovesKeepOneStateEachAndDestroyIt) {
    CheckCopiesAndMoves<Tracked>();    // inline
    CheckCopiesAndMoves<Big<256>>();  // on the heap
}

TEST(InlineFunctionTest, EmptySourcesStayEmptyAndArgumentsPassThrough) {
    // An empty source must make an empty wrapper, not a full one around something that cannot be
    // called.
    EXPECT_FALSE(InlineFunction<void()>(std::function<void()>()));
    EXPECT_FALSE(InlineFunction<void()>(static_cast<void (*)()>(nullptr)));
    EXPECT_FALSE(InlineFunction<void()>(nullptr));
    EXPECT_THROW(InlineFunction<void()>()(), std::bad_function_call);

    std::string seen;
    InlineFunction<void(std::string)> set = [&seen](std::string s) { seen = std::move(s); };
    set("moved through");
    EXPECT_EQ(seen, "moved through");
    InlineFunction<int()> get = std::function<int()>([] { return 7; });
    EXPECT_EQ(get(), 7);
    get = nullptr;
    EXPECT_FALSE(get);
}

TEST(RecyclingAllocatorTest, AFreedEntryBlockIsTheNextOneHandedOut) {
    RecyclingAllocator<std::array<double, 8>> allocator;
    auto* first = allocator.allocate(1);
    allocator.deallocate(first, 1);
    auto* second = allocator.allocate(1);
    // Nothing else is allocated in between, so the block just freed has to come back at the same
    // address.
    EXPECT_EQ(first, second);
    allocator.deallocate(second, 1);

    // Shared objects made through it free their blocks whoever drops them last.
    auto a = std::allocate_shared<std::string>(RecyclingAllocator<std::string>(), "entry");
    std::weak_ptr<std::string> w = a;
    a.reset();
    EXPECT_TRUE(w.expired());
}

TEST(RecyclingAllocatorTest, BlocksAreCountedForTheirFamilyWhateverTheyAreReboundTo) {
    // Local to this test, so no other test touches the counters of this family.
    struct Family {};
    using Allocator = RecyclingAllocator<std::string, Family>;
    const RecycledBlocks& blocks = Allocator::Blocks();
    // A copy taken as the starting point. The reference above keeps following the live counters.
    const RecycledBlocks before = blocks;
    {
        // The shared object's control block is another type of the same family.
        auto a = std::allocate_shared<std::string>(Allocator(), "a");
        auto b = std::allocate_shared<std::string>(Allocator(), "b");
        EXPECT_EQ(blocks.inUse, before.inUse + 2);
    }
    EXPECT_EQ(blocks.inUse, before.inUse);
    // Released blocks are kept for reuse, not given back, so both are now counted as free. The
    // next object takes one of them.
    EXPECT_EQ(blocks.free, before.free + 2);
    auto c = std::allocate_shared<std::string>(Allocator(), "c");
    EXPECT_EQ(blocks.free, before.free + 1);
    // Another family keeps its own count.
    EXPECT_EQ(RecyclingAllocator<std::string>::Blocks().inUse, 0u);
}

TEST(TweenIdTest, TextsMatchByTextWhateverTheirLength) {
    // Long texts are compared against an equal one from another source and against one a single
    // character shorter.
    const std::string longText(100, 'x');
    struct Case {
        TweenId a, b;
        bool same;
    };
    // Text and number never match, even for 42, and an empty text differs from an id with nothing
    // in it. The lengths 39 and 40 check that texts differing only in length stay apart.
    const Case cases[] = {
        {"Fly", std::string("Fly"), true},
        {"Fly", "Fly ", false},
        {longText, std::string_view(longText), true},
        {longText, longText.substr(1), false},
        {"42", 42, false},
        {"", TweenId(), false},
        {std::string(39, 'y'), std::string(39, 'y'), true},
        {std::string(39, 'y'), std::string(40, 'y'), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.a == c.b, c.same) << c.a.ToString() << " vs " << c.b.ToString();
        if (c.same) {
            // Equal ids need equal hashes or lookups in hashed containers would miss. Unequal ids
            // may collide, so nothing is checked for them.
            EXPECT_EQ(c.a.Hash(), c.b.Hash());
        }
    }
    EXPECT_EQ(TweenId(longText).Text(), longText);
    EXPECT_EQ(TweenId("Fly").ToString(), "\"Fly\"");
    EXPECT_TRUE(TweenId("").IsText());
}

}  // namespace
}  // namespace rg::platform
