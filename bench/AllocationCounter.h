#pragma once
// Counts heap allocations in a benchmark binary by replacing the global operator new.
// Include from exactly one source file per binary. The operators stay out of line so the
// compiler does not pair the malloc and free inside across inlined call sites.
//
// To find where allocations come from, a benchmark may switch stack recording on around the
// code it watches (RecordStacks) and print the commonest call stacks afterwards (PrintStacks).
// The binary must export its symbols (ENABLE_EXPORTS) for the names to resolve.

#include <cxxabi.h>
#include <execinfo.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <vector>

namespace rg::bench {
inline std::atomic<long long> gAllocations{0};
inline long long Allocations() { return gAllocations.load(std::memory_order_relaxed); }

// Recorded stacks live in a fixed buffer so that recording does not allocate itself.
namespace stacks {
constexpr int kDepth = 24;
constexpr std::size_t kCapacity = 1 << 16;
struct Stack {
    void* frames[kDepth];
    int depth;
};
inline Stack gStacks[kCapacity];
inline std::size_t gCount = 0;
inline bool gRecording = false;
inline thread_local bool tInside = false;

inline void Record() {
    if (!gRecording || tInside || gCount >= kCapacity) return;
    tInside = true;
    Stack& s = gStacks[gCount++];
    s.depth = backtrace(s.frames, kDepth);
    tInside = false;
}
}  // namespace stacks

inline void RecordStacks(bool on) { stacks::gRecording = on; }
// Recorded stacks so far; DropStacksFrom forgets those recorded after a mark.
inline std::size_t StacksRecorded() { return stacks::gCount; }
inline void DropStacksFrom(std::size_t mark) { stacks::gCount = std::min(stacks::gCount, mark); }

// The `top` commonest recorded stacks with their counts, innermost frame first, cut to `depth`
// frames (stacks that agree on those count as one); the frames of the counter are skipped.
inline void PrintStacks(std::FILE* out, int top, int depth) {
    using stacks::Stack;
    const bool was = stacks::gRecording;
    stacks::gRecording = false;
    std::vector<const Stack*> sorted;
    for (std::size_t i = 0; i < stacks::gCount; ++i) sorted.push_back(&stacks::gStacks[i]);
    constexpr int kSkip = 1;  // operator new itself
    auto cut = [&](const Stack* s) { return std::min(s->depth, kSkip + depth); };
    auto less = [&](const Stack* a, const Stack* b) {
        if (cut(a) != cut(b)) return cut(a) < cut(b);
        return std::memcmp(a->frames, b->frames, sizeof(void*) * static_cast<std::size_t>(cut(a))) < 0;
    };
    auto same = [&](const Stack* a, const Stack* b) { return !less(a, b) && !less(b, a); };
    std::sort(sorted.begin(), sorted.end(), less);
    std::vector<std::pair<std::size_t, const Stack*>> groups;
    for (std::size_t i = 0; i < sorted.size();) {
        std::size_t j = i;
        while (j < sorted.size() && same(sorted[i], sorted[j])) ++j;
        groups.emplace_back(j - i, sorted[i]);
        i = j;
    }
    std::stable_sort(groups.begin(), groups.end(), [](auto& a, auto& b) { return a.first > b.first; });
    std::fprintf(out, "%zu allocations recorded in %zu distinct stacks\n", stacks::gCount, groups.size());
    for (int g = 0; g < top && g < static_cast<int>(groups.size()); ++g) {
        const Stack& s = *groups[static_cast<std::size_t>(g)].second;
        std::fprintf(out, "-- %zu allocations:\n", groups[static_cast<std::size_t>(g)].first);
        char** names = backtrace_symbols(s.frames, cut(&s));
        for (int f = kSkip; f < cut(&s); ++f) {
            // "binary(mangled+0x12) [0xaddr]": demangle the part between '(' and '+'.
            const char* line = names ? names[f] : "?";
            const char* open = std::strchr(line, '(');
            const char* plus = open ? std::strchr(open, '+') : nullptr;
            if (open && plus && plus > open + 1) {
                std::string mangled(open + 1, plus);
                int status = 0;
                char* pretty = abi::__cxa_demangle(mangled.c_str(), nullptr, nullptr, &status);
                const char* close = std::strchr(plus, ')');
                std::fprintf(out, "   %.160s %.*s\n", status == 0 && pretty ? pretty : mangled.c_str(),
                             close ? static_cast<int>(close - plus) : 0, plus);
                std::free(pretty);
            } else {
                std::fprintf(out, "   %s\n", line);
            }
        }
        std::free(names);
    }
    stacks::gRecording = was;
}
}  // namespace rg::bench

[[gnu::noinline]] void* operator new(std::size_t size) {
    rg::bench::gAllocations.fetch_add(1, std::memory_order_relaxed);
    rg::bench::stacks::Record();
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
[[gnu::noinline]] void* operator new[](std::size_t size) { return operator new(size); }
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete[](void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
