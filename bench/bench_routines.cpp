// 10,000 routines, each waiting a frame at a time, resumed per frame.

#include "AllocationCounter.h"

#include "platform/Scene.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

using namespace rg::platform;

class Host : public Component {};

// The counter is taken by reference, so the caller's variable must live as long as the routine is
// still being resumed.
Routine Forever(long long& counter) {
    for (;;) {
        ++counter;
        co_await NextFrame();
    }
}

// The 1 ms wait is shorter than the 1/120 s (about 8.3 ms) frame step used below, so one step
// covers it and the routine has work in each frame, as Forever does.
Routine Timer(long long& counter) {
    for (;;) {
        co_await Wait(0.001);
        ++counter;
    }
}

template <Routine (*Body)(long long&)>
void RunRoutines(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Scene scene;
    Host& host = scene.CreateObject("host").AddComponent<Host>();
    long long resumed = 0;
    for (int i = 0; i < count; ++i) host.StartRoutine(Body(resumed));
    for (int i = 0; i < 10; ++i) scene.Frame(1.0 / 120.0);  // reach steady state

    long long frames = 0;
    // Read after the scene, the routines and the warm-up frames, so their allocations stay out of
    // the per-frame figure.
    const long long allocationsBefore = rg::bench::Allocations();
    const auto started = std::chrono::steady_clock::now();
    for (auto _ : state) {
        scene.Frame(1.0 / 120.0);
        ++frames;
    }
    const double elapsedNs =
        std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - started).count();
    const long long allocations = rg::bench::Allocations() - allocationsBefore;
    // One item is one routine in one frame: 100 frames of 10,000 routines make 1,000,000 items.
    state.SetItemsProcessed(frames * count);
    state.counters["ns_per_item"] = elapsedNs / static_cast<double>(frames * count);
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
    benchmark::DoNotOptimize(resumed);
}

void BM_RoutinesNextFrame(benchmark::State& state) { RunRoutines<Forever>(state); }
void BM_RoutinesWaitSeconds(benchmark::State& state) { RunRoutines<Timer>(state); }

}  // namespace

BENCHMARK(BM_RoutinesNextFrame)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RoutinesWaitSeconds)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
