#pragma once
// Counts heap allocations in a benchmark binary by replacing the global operator new.
// Include from exactly one source file per binary. The operators stay out of line so the
// compiler does not pair the malloc and free inside across inlined call sites.

#include <atomic>
#include <cstdlib>
#include <new>

namespace rg::bench {
inline std::atomic<long long> gAllocations{0};
inline long long Allocations() { return gAllocations.load(std::memory_order_relaxed); }
}  // namespace rg::bench

[[gnu::noinline]] void* operator new(std::size_t size) {
    rg::bench::gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
[[gnu::noinline]] void* operator new[](std::size_t size) { return operator new(size); }
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete[](void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
