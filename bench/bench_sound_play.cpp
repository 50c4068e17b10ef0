// Playing a sound effect with a free source: the heap allocations per play (none are expected)
// and the time per play, with the shipped sound table.

#include "AllocationCounter.h"

#include "audio/SoundData.h"
#include "audio/SoundManager.h"
#include "platform/Paths.h"
#include "platform/Scene.h"
#include "platform/audio/AudioSystem.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

using namespace rg;
using namespace rg::platform;

void BM_PlayEffectWithAFreeSource(benchmark::State& state) {
    Scene scene;
    AudioSystem audio(scene, AudioSystem::OpenBackend(true));
    DataErrors errors;
    auto data = SoundData::Load(DataFile(kSoundDataFileName), errors);
    if (!data) {
        state.SkipWithError("sounds.json did not load");
        return;
    }
    SoundManager& sound = SoundManager::Create(scene, std::move(*data));
    // Tap is never rate-limited; each play's source comes back after the clip's length.
    for (int i = 0; i < 240; ++i) {
        sound.PlaySingleSoundFx(SingleSoundFx::Tap);
        scene.Frame(1.0 / 120.0);
    }
    long long plays = 0, frames = 0;
    benchmark::DoNotOptimize(frames);
    const long long before = rg::bench::Allocations();
    const auto started = std::chrono::steady_clock::now();
    for (auto _ : state) {
        sound.PlaySingleSoundFx(SingleSoundFx::Tap);
        ++plays;
        // Frames let the sources return, as in play: one effect every 12 frames.
        for (int i = 0; i < 12; ++i) scene.Frame(1.0 / 120.0);
        frames += 12;
    }
    const double elapsedNs =
        std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - started).count();
    const long long allocations = rg::bench::Allocations() - before;
    state.counters["allocs_per_play"] = static_cast<double>(allocations) / static_cast<double>(plays);
    state.counters["ns_per_play_and_12_frames"] = elapsedNs / static_cast<double>(plays);
}

}  // namespace

BENCHMARK(BM_PlayEffectWithAFreeSource)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
