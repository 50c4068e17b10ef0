/*
 * Turns a recipe of pitches, envelope and notes into mono float samples. Synthesize brings the
 * values into range, then the constructor walks the recipe's pieces only to count samples. Samples
 * and Reaches walk the same pieces later, this time through a Renderer that hands each sample to a
 * sink, and the sink can end the run early. Counting and rendering both go through ForEachPiece
 * and PieceSamples; keep it that way, or the reported length and the rendered samples drift apart.
 */
#include "platform/audio/AudioClip.h"

#include "platform/Log.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace rg::platform {

namespace {

constexpr double kRate = AudioClip::kSampleRate;
constexpr float kMaxSeconds = 600;

// Brings a recipe's values into their ranges; warns once per clip when it had to.
class Sanitizer {
public:
    explicit Sanitizer(const std::string& clip) : clip_(clip) {}
    float operator()(float value, float lo, float hi, float fallback, const char* field) {
        // NaN would pass through clamp, so non-finite values take the fallback. NaN also compares
        // unequal to everything, so the test below logs it too. A volume of 1.5 becomes 1 and is
        // logged; 0.5 passes silently.
        float fixed = std::isfinite(value) ? std::clamp(value, lo, hi) : fallback;
        if (fixed != value) {
            Log::Warningf("AudioClip '{}': {} {} is outside {} to {}; using {}", clip_, field, value, lo, hi, fixed);
        }
        return fixed;
    }

private:
    // A reference, so the name has to outlive the sanitizer.
    const std::string& clip_;
};

SynthParams Sanitized(const std::string& name, SynthParams p) {
    Sanitizer fix(name);
    p.startPitch = fix(p.startPitch, 0, 20000, 440, "startPitch");
    // Falls back to the start pitch fixed just above, so a NaN end pitch gives a steady tone.
    p.endPitch = fix(p.endPitch, 0, 20000, p.startPitch, "endPitch");
    p.attack = fix(p.attack, 0, kMaxSeconds, 0, "attack");
    p.decay = fix(p.decay, 0, kMaxSeconds, 0, "decay");
    p.sustain = fix(p.sustain, 0, 1, 1, "sustain");
    p.release = fix(p.release, 0, kMaxSeconds, 0, "release");
    p.noise = fix(p.noise, 0, 1, 0, "noise");
    p.length = fix(p.length, 0, kMaxSeconds, 0, "length");
    p.volume = fix(p.volume, 0, 1, 0, "volume");
    p.dutyCycle = fix(p.dutyCycle, 0.01f, 0.99f, 0.5f, "dutyCycle");
    for (SynthNote& n : p.notes) {
        n.frequency = fix(n.frequency, 0, 20000, 0, "note frequency");
        n.length = fix(n.length, 0, kMaxSeconds, 0, "note length");
        n.volume = fix(n.volume, 0, 1, 0, "note volume");
    }
    // This only warns; ForEachPiece does the cutting.
    if (p.TotalLength() > kMaxSeconds) {
        Log::Warningf("AudioClip '{}': {:.1f} s of notes is too long; keeping the first {} s", name,
                      p.TotalLength(), kMaxSeconds);
    }
    return p;
}

// A small, fast generator: the same seed gives the same noise on every machine.
class NoiseSource {
public:
    // A zero state would stay zero through every shift and xor, so seed 0 is swapped for a fixed
    // non-zero one.
    explicit NoiseSource(std::uint32_t seed) : state_(seed ? seed : 0x9E3779B9u) {}
    float Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        // Maps the 32-bit state onto -1 to 1: 2147483648 gives 0.
        return static_cast<float>(state_) / 2147483648.0f - 1.0f;
    }

private:
    std::uint32_t state_;
};

// Rounds to the nearest sample, so 0.5 s is 22050 samples.
std::size_t PieceSamples(double seconds) { return static_cast<std::size_t>(std::llround(seconds * kRate)); }

// The envelope's level at `t` seconds into a piece of sound lasting `length` seconds.
float EnvelopeAt(const SynthParams& p, double t, double length) {
    const double releaseStart = std::max(0.0, length - p.release);
    // The attack and decay clock freezes where the release starts, so the fade begins at the level
    // actually reached. With attack 0.5, release 0.2 and length 0.4, the level stops at 0.2 / 0.5
    // = 0.4, and at t = 0.3 the release has halved it to 0.2.
    const double held = std::min(t, releaseStart);
    double level;
    if (p.attack > 0 && held < p.attack) {
        level = held / p.attack;
    } else if (p.decay > 0 && held < p.attack + p.decay) {
        // Falls in a straight line from 1 to the sustain level: with attack 0.1, decay 0.2 and
        // sustain 0.5, t = 0.2 gives 0.75.
        level = 1.0 - (1.0 - p.sustain) * (held - p.attack) / p.decay;
    } else {
        level = p.sustain;
    }
    if (t > releaseStart && p.release > 0) level *= std::max(0.0, (length - t) / p.release);
    return static_cast<float>(level);
}

// Renders a recipe piece by piece into `sink`, which takes each sample and returns false to stop.
template <typename Sink>
class Renderer {
public:
    Renderer(const SynthParams& p, Sink& sink) : p_(p), sink_(sink), noise_(p.seed) {}

    // One piece of sound: its own envelope, a pitch going from `from` to `to` Hz. False once the
    // sink asked to stop.
    bool Piece(double seconds, float from, float to, float volume) {
        const std::size_t count = PieceSamples(seconds);
        // A rest still sends its zeros, so later notes keep their place and the sample count
        // holds.
        const bool silent = from <= 0 && to <= 0;
        double phase = 0;
        float held = 0;
        // No real step is -1, so the first sample draws a fresh noise value.
        int holdStep = -1;
        for (std::size_t i = 0; i < count; ++i) {
            if (silent || volume <= 0) {
                if (!sink_(0.0f)) return false;
                continue;
            }
            // Dividing by count - 1 lets the last sample land exactly on `to`; a single-sample
            // piece stays at `from`.
            const double u = count > 1 ? static_cast<double>(i) / static_cast<double>(count - 1) : 0;
            const double frequency = Sweep(from, to, u);
            // Adding up phase, rather than computing it from time, keeps the wave continuous while
            // the pitch moves. At 441 Hz each sample adds 0.01, so a period takes 100 samples.
            phase += frequency / kRate;
            phase -= std::floor(phase);
            float wave;
            if (p_.waveform == Waveform::Noise) {
                // Noise changes value 32 times a period, so its pitch sets how rough it sounds.
                const int step = static_cast<int>(phase * 32);
                if (step != holdStep) {
                    holdStep = step;
                    held = noise_.Next();
                }
                wave = held;
            } else {
                wave = Oscillator(phase);
            }
            // A noise value is drawn here even when the mix is 0. Skipping the draw would change
            // how the Noise waveform sounds for a given seed.
            const float mixed = wave * (1 - p_.noise) + noise_.Next() * p_.noise;
            const float sample = mixed * EnvelopeAt(p_, static_cast<double>(i) / kRate, seconds) * volume;
            if (!sink_(std::clamp(sample, -1.0f, 1.0f))) return false;
        }
        return true;
    }

private:
    // Halfway from 100 to 400 Hz is 200 Hz by ratio. The ratio divides by `from`, so a 0 Hz end
    // needs the other branch.
    static double Sweep(float from, float to, double u) {
        // Even in octaves when both ends are audible; a straight line when one end is 0 Hz.
        if (from > 0 && to > 0) return from * std::pow(static_cast<double>(to) / from, u);
        return from + (to - from) * u;
    }

    float Oscillator(double phase) const {
        switch (p_.waveform) {
            case Waveform::Sine: return static_cast<float>(std::sin(2 * std::numbers::pi * phase));
            case Waveform::Square: return phase < p_.dutyCycle ? 1.0f : -1.0f;
            case Waveform::Triangle: return static_cast<float>(phase < 0.5 ? 4 * phase - 1 : 3 - 4 * phase);
            case Waveform::Saw: return static_cast<float>(2 * phase - 1);
            case Waveform::Noise: break;
        }
        return 0;
    }

    const SynthParams& p_;
    Sink& sink_;
    // Shared by all pieces, so a later note continues the noise instead of repeating it.
    NoiseSource noise_;
};

// Calls piece(seconds, fromHz, toHz, volume) for each piece of a sanitised recipe, in order,
// until it returns false.
template <typename Piece>
void ForEachPiece(const SynthParams& p, Piece&& piece) {
    // The recipe's own length and pitch sweep count only without notes. Each note holds one pitch,
    // and its volume is scaled by the recipe's: 0.5 times 0.8 plays at 0.4.
    if (p.notes.empty()) {
        piece(static_cast<double>(p.length), p.startPitch, p.endPitch, p.volume);
        return;
    }
    double total = 0;
    for (const SynthNote& n : p.notes) {
        // Shortens the note that crosses the limit: 400 s followed by 300 s plays as 400 and 200.
        const double seconds = std::min<double>(n.length, kMaxSeconds - total);
        if (seconds <= 0) break;
        if (!piece(seconds, n.frequency, n.frequency, p.volume * n.volume)) break;
        total += seconds;
    }
}

// Feeds every sample of the recipe to `sink` until it returns false.
template <typename Sink>
void Render(const SynthParams& p, Sink& sink) {
    Renderer<Sink> render(p, sink);
    ForEachPiece(p, [&](double seconds, float from, float to, float volume) {
        return render.Piece(seconds, from, to, volume);
    });
}

}  // namespace

// The size is read before the vector is moved because count_ is declared ahead of samples_; keep
// that order.
AudioClip::AudioClip(std::string name, std::vector<float> samples)
    : name_(std::move(name)), count_(samples.size()), rendered_(true), samples_(std::move(samples)) {}

AudioClip::AudioClip(std::string name, SynthParams sanitizedRecipe)
    : name_(std::move(name)), recipe_(std::move(sanitizedRecipe)) {
    // Sums the rounded count of each piece, since rounding the total once could differ by some
    // samples.
    ForEachPiece(*recipe_, [&](double seconds, float, float, float) {
        count_ += PieceSamples(seconds);
        return true;
    });
}

std::shared_ptr<const AudioClip> AudioClip::Synthesize(std::string name, const SynthParams& recipe) {
    SynthParams p = Sanitized(name, recipe);
    return std::make_shared<const AudioClip>(std::move(name), std::move(p));
}

const std::vector<float>& AudioClip::Samples() const {
    // Concurrent first callers wait here until one has rendered. The samples are built in a local
    // vector, so an exception leaves samples_ untouched and the next call tries again.
    std::call_once(once_, [this] {
        if (recipe_) {
            std::vector<float> out;
            out.reserve(count_);
            auto keep = [&out](float sample) {
                out.push_back(sample);
                return true;
            };
            Render(*recipe_, keep);
            samples_ = std::move(out);
        }
        // Pairs with the acquire load in Rendered: a thread that sees true also sees the finished
        // samples.
        rendered_.store(true, std::memory_order_release);
    });
    return samples_;
}

bool AudioClip::Rendered() const { return rendered_.load(std::memory_order_acquire); }

bool AudioClip::Reaches(float level) const {
    const auto loud = [level](float sample) { return std::fabs(sample) >= level; };
    if (Rendered() || !recipe_) return std::any_of(Samples().begin(), Samples().end(), loud);
    bool found = false;
    auto until = [&](float sample) {
        found = loud(sample);
        return !found;
    };
    // Reads only the recipe, which stays fixed after construction, so another thread may be
    // rendering the samples meanwhile.
    Render(*recipe_, until);
    return found;
}

}  // namespace rg::platform
