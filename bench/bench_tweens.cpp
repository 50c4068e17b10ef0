// 10,000 live tweens updated per frame: the cost per tween and the heap allocations per frame
// once the tweens are running (endless loops keep them alive).

#include "AllocationCounter.h"

#include "platform/Object.h"
#include "platform/tween/TweenManager.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

namespace {

using namespace rg::platform;

class Body : public Object {
public:
    float x = 0;
};

constexpr float kFrame = 1.0f / 120.0f;

// Runs frames until the benchmark stops and reports ns per tween and allocations per frame.
void Measure(benchmark::State& state, TweenManager& tweens, int tweenCount) {
    for (int i = 0; i < 10; ++i) tweens.Update(kFrame, kFrame);  // every tween started
    long long frames = 0;
    const long long allocationsBefore = rg::bench::Allocations();
    const auto started = std::chrono::steady_clock::now();
    for (auto _ : state) {
        tweens.Update(kFrame, kFrame);
        ++frames;
    }
    const double elapsedNs =
        std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - started)
            .count();
    const long long allocations = rg::bench::Allocations() - allocationsBefore;
    state.SetItemsProcessed(frames * tweenCount);
    state.counters["ns_per_item"] = elapsedNs / static_cast<double>(frames * tweenCount);
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(frames);
    if (tweens.ActiveCount() == 0) state.SkipWithError("the tweens died");
}

// Plain float tweens of values in one array, yoyo forever, eases mixed.
void BM_TweenFloats(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    TweenManager tweens;
    std::vector<float> values(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        float* v = &values[static_cast<std::size_t>(i)];
        tweens.To([v] { return *v; }, [v](float n) { *v = n; }, 10.0f, 0.5f + 0.001f * (i % 500))
            .SetEase(static_cast<Ease>(i % 10))
            .SetLoops(-1, LoopType::Yoyo);
    }
    Measure(state, tweens, count);
    benchmark::DoNotOptimize(values.data());
}

// The game's usual shape: each tween has a target whose life is checked every frame and an
// update callback.
void BM_TweenFloatsWithTargets(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    TweenManager tweens;
    std::vector<std::unique_ptr<Body>> bodies;
    long long updates = 0;
    for (int i = 0; i < count; ++i) {
        Body* b = bodies.emplace_back(std::make_unique<Body>()).get();
        tweens
            .To(
                b, [b] { return b->x; }, [b](float n) { b->x = n; }, 10.0f, 0.75f)
            .SetLoops(-1, LoopType::Restart)
            .SetId(i % 64)
            .OnUpdate([&updates] { ++updates; });
    }
    Measure(state, tweens, count);
    benchmark::DoNotOptimize(updates);
}

// Sequences of four tweens each, looping forever (restart rewinds the nested tweens).
void BM_TweenSequences(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    TweenManager tweens;
    std::vector<float> values(static_cast<std::size_t>(count));
    for (int i = 0; i < count; i += 4) {
        Sequence s = tweens.NewSequence();
        for (int k = 0; k < 4 && i + k < count; ++k) {
            float* v = &values[static_cast<std::size_t>(i + k)];
            Tween t = tweens.To([v] { return *v; }, [v](float n) { *v = n; }, 1.0f + k, 0.25f);
            k % 2 == 0 ? s.Append(t) : s.Join(t);
        }
        s.SetLoops(-1);
    }
    Measure(state, tweens, count);
    benchmark::DoNotOptimize(values.data());
}

}  // namespace

BENCHMARK(BM_TweenFloats)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TweenFloatsWithTargets)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TweenSequences)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
