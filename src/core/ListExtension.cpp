/*
 * Holds the shared generator in an optional that stays empty until rng or Seed fills it, so
 * whichever runs first sets the starting state. The clip length helper is separate and draws no
 * numbers.
 */
#include "core/ListExtension.h"

#include "platform/audio/AudioClip.h"

#include <chrono>
#include <optional>

namespace rg {
namespace {

std::optional<ListExtension::Generator>& Shared() {
    static std::optional<ListExtension::Generator> generator;
    return generator;
}

}  // namespace

ListExtension::Generator& ListExtension::rng() {
    auto& generator = Shared();
    if (!generator) {
        const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
        // The remainder becomes the whole seed: 1700000000123 ms gives 123.
        const auto millisecond =
            std::chrono::duration_cast<std::chrono::milliseconds>(sinceEpoch).count() % 1000;
        generator.emplace(static_cast<std::uint64_t>(millisecond));
    }
    return *generator;
}

void ListExtension::Seed(std::uint64_t seed) {
    auto& generator = Shared();
    if (generator) {
        // Reseeds in place, so a reference obtained earlier from rng follows the new sequence.
        generator->seed(seed);
    } else {
        generator.emplace(seed);
    }
}

float ListExtension::GetDuration(const platform::AudioClip* clip, float defaultDuration) {
    if (!clip) {
        platform::Log::Warning("Fail to get duration of audio clip");
        return defaultDuration;
    }
    return clip->Length();
}

}  // namespace rg
