#pragma once
// A sound: mono samples in [-1, 1] at a fixed rate, made from a SynthParams recipe (the game
// ships no audio files). Clips are shared, read-only, between the audio sources that play them
// and the backend that converts them for the device. A synthesised clip knows its length from
// the recipe and renders its samples only when someone first asks for them, so a run that never
// hears a sound (headless, --mute) never pays for making it.
//
//   auto tap = AudioClip::Synthesize("Tap", params);
//   source.clip = tap;  // tap->Length() is its duration in seconds

#include "platform/audio/SynthParams.h"

#include <atomic>
#include <cstddef>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace rg::platform {

class AudioClip {
public:
    static constexpr int kSampleRate = 44100;

    AudioClip(std::string name, std::vector<float> samples);

    // A clip of the recipe, rendered on first use. Values outside their ranges are brought into
    // them now (with a warning naming the clip), so a bad recipe gives an odd sound, never a
    // crash or a burst of noise.
    static std::shared_ptr<const AudioClip> Synthesize(std::string name, const SynthParams& params);

    // Use Synthesize; public only for make_shared.
    AudioClip(std::string name, SynthParams sanitizedRecipe);
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& Name() const { return name_; }
    // Seconds.
    float Length() const { return static_cast<float>(LengthSeconds()); }
    double LengthSeconds() const { return static_cast<double>(count_) / kSampleRate; }
    std::size_t SampleCount() const { return count_; }
    int SampleRate() const { return kSampleRate; }
    // Renders the samples the first time; safe to call from several threads.
    const std::vector<float>& Samples() const;
    // True once the samples exist (tests check that nothing was made).
    bool Rendered() const;
    // Whether some sample reaches `level` in magnitude. Before the samples exist this renders
    // only as far as the first such sample, and keeps nothing.
    bool Reaches(float level) const;

private:
    std::string name_;
    std::optional<SynthParams> recipe_;  // empty for a clip made from samples
    std::size_t count_ = 0;
    mutable std::once_flag once_;
    mutable std::atomic<bool> rendered_{false};
    mutable std::vector<float> samples_;
};

}  // namespace rg::platform
