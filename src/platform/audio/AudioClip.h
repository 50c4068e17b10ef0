#pragma once
// A sound: mono samples in [-1, 1] at a fixed rate, made at start-up from a SynthParams recipe
// (the game ships no audio files). Clips are shared, read-only, between the audio sources that
// play them and the backend that converts them for the device.
//
//   auto tap = AudioClip::Synthesize("Tap", params);
//   source.clip = tap;  // tap->Length() is its duration in seconds

#include "platform/audio/SynthParams.h"

#include <memory>
#include <string>
#include <vector>

namespace rg::platform {

class AudioClip {
public:
    static constexpr int kSampleRate = 44100;

    AudioClip(std::string name, std::vector<float> samples);

    // Renders the recipe. Values outside their ranges are brought into them (with a warning
    // naming the clip), so a bad recipe gives an odd sound, never a crash or a burst of noise.
    static std::shared_ptr<const AudioClip> Synthesize(std::string name, const SynthParams& params);

    const std::string& Name() const { return name_; }
    // Seconds.
    float Length() const { return static_cast<float>(LengthSeconds()); }
    double LengthSeconds() const { return static_cast<double>(samples_.size()) / kSampleRate; }
    int SampleRate() const { return kSampleRate; }
    const std::vector<float>& Samples() const { return samples_; }

private:
    std::string name_;
    std::vector<float> samples_;
};

}  // namespace rg::platform
