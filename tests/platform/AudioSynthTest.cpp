/*
 * Checks sound synthesis from recipe to samples. The synthesis tests fill a SynthParams, hand it
 * to AudioClip::Synthesize and inspect the resulting clip, measuring loudness with Rms and pitch
 * with CrossingsPerSecond. The reading tests cover the step before that: JSON text becomes a
 * SynthParams, and mistakes are collected in a DataErrors list. Asking for Samples() is what
 * renders a clip, so the laziness test puts its questions about length and audibility first. Each
 * test builds its own recipes and clips, so their order does not matter.
 */
#include "platform/Log.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/SilentAudioBackend.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace rg::platform {
namespace {

// Root mean square, summed in double so that adding many small squares to a large total loses
// little. An empty list gives 0 rather than a division of zero by zero.
float Rms(const std::vector<float>& samples) {
    double sum = 0;
    for (float s : samples) sum += static_cast<double>(s) * s;
    return samples.empty() ? 0.0f : static_cast<float>(std::sqrt(sum / static_cast<double>(samples.size())));
}

// Sign changes per second over a stretch of samples: twice the pitch for a plain wave.
double CrossingsPerSecond(const std::vector<float>& s, std::size_t from, std::size_t to) {
    // Zero counts as positive here, so a wave touching zero from above adds no crossing. The loop
    // starts one past `from` because it looks back a sample; `to` must be greater than `from`. For
    // example, 88 crossings in a tenth of a second give 880, the mark of a 440 Hz tone.
    int crossings = 0;
    for (std::size_t i = from + 1; i < to; ++i) crossings += (s[i - 1] < 0) != (s[i] < 0);
    return crossings * static_cast<double>(AudioClip::kSampleRate) / static_cast<double>(to - from);
}

// Carries only the waveform parameter; the suite instantiation below supplies the values.
class EveryWaveform : public ::testing::TestWithParam<Waveform> {};

TEST_P(EveryWaveform, IsAsLongAsAskedAudibleAndWithinFullScale) {
    SynthParams p;
    p.waveform = GetParam();
    p.startPitch = 880;
    p.endPitch = 220;
    p.length = 0.25f;
    p.noise = 0.3f;
    // Full volume and full sustain, with noise mixed in, push the signal towards the limit that
    // the loop below checks.
    p.volume = 1;
    p.sustain = 1;
    auto clip = AudioClip::Synthesize("Test", p);

    EXPECT_FLOAT_EQ(clip->Length(), 0.25f);
    EXPECT_EQ(clip->Samples().size(), static_cast<std::size_t>(0.25 * AudioClip::kSampleRate));
    EXPECT_GT(Rms(clip->Samples()), 0.1f) << WaveformName(GetParam());
    for (float s : clip->Samples()) {
        // ASSERT stops at the first bad sample, where EXPECT would report every one of them.
        ASSERT_TRUE(std::isfinite(s));
        ASSERT_LE(std::abs(s), 1.0f);
    }
}

// The last argument turns the parameter into the test's name, so WaveformName must give distinct
// names made of characters GoogleTest accepts.
INSTANTIATE_TEST_SUITE_P(Synthesis, EveryWaveform,
                         ::testing::Values(Waveform::Sine, Waveform::Square, Waveform::Triangle, Waveform::Saw,
                                           Waveform::Noise),
                         [](const auto& info) { return std::string(WaveformName(info.param)); });

TEST(AudioSynth, SweepsFromTheStartPitchToTheEndPitch) {
    SynthParams p;
    p.waveform = Waveform::Sine;
    p.startPitch = 1760;
    p.endPitch = 220;
    p.length = 1;
    p.attack = p.decay = p.release = 0;
    p.sustain = 1;
    auto clip = AudioClip::Synthesize("Sweep", p);
    const auto& s = clip->Samples();
    const std::size_t tenth = s.size() / 10;
    // A wave crosses zero twice a cycle, hence the halving. The average over the first tenth is
    // compared with the pitch at its middle, 5% into the sweep: 1760 * (1/8)^0.05 is about 1586
    // Hz. A sweep linear in hertz would be near 1683 there, outside the tolerance of 60, so this
    // pins the sweep as exponential.
    EXPECT_NEAR(CrossingsPerSecond(s, 0, tenth) / 2, 1760 * std::pow(220.0 / 1760, 0.05), 60);
    // The same reckoning from the far end: 220 * 8^0.05 is about 244 Hz, while a linear sweep
    // would give about 297.
    EXPECT_NEAR(CrossingsPerSecond(s, s.size() - tenth, s.size()) / 2, 220 * std::pow(1760.0 / 220, 0.05), 15);
}

TEST(AudioSynth, EnvelopeStartsAndEndsSilentAndHoldsTheSustainLevel) {
    SynthParams p;
    p.waveform = Waveform::Square;
    p.length = 0.5f;
    // Attack and decay fill the first 0.1 s and release the last 0.1 s, so the level holds from
    // 0.1 to 0.4 s and the sample taken at 0.25 s lies well inside.
    p.attack = 0.05f;
    p.decay = 0.05f;
    p.sustain = 0.5f;
    p.release = 0.1f;
    p.volume = 1;
    auto clip = AudioClip::Synthesize("Envelope", p);
    const auto& s = clip->Samples();
    EXPECT_LT(std::abs(s.front()), 0.01f);
    EXPECT_LT(std::abs(s.back()), 0.01f);
    // Mid-sustain, a square wave sits at plus or minus the sustain level.
    const std::size_t mid = static_cast<std::size_t>(0.25 * AudioClip::kSampleRate);
    EXPECT_NEAR(std::abs(s[mid]), 0.5f, 1e-4f);
    EXPECT_LE(*std::max_element(s.begin(), s.end()), 1.0f);
}

TEST(AudioSynth, MusicLastsAsLongAsItsNotesAndRestsAreSilent) {
    SynthParams p;
    p.waveform = Waveform::Triangle;
    // Each note is frequency, length and volume, and frequency 0 is a rest. The lengths add up to
    // 1 s, so the note boundaries fall at one quarter and one half of the samples.
    p.notes = {{*NoteFrequency("C5"), 0.25f, 1}, {0, 0.25f, 1}, {*NoteFrequency("G4"), 0.5f, 0.5f}};
    auto clip = AudioClip::Synthesize("Music", p);
    EXPECT_NEAR(clip->Length(), 1.0f, 1e-4f);
    const auto& s = clip->Samples();
    const std::size_t quarter = s.size() / 4;
    EXPECT_GT(Rms({s.begin(), s.begin() + static_cast<long>(quarter)}), 0.05f);
    // Exactly zero, not merely quiet: the first note must not ring on into the rest.
    EXPECT_EQ(Rms({s.begin() + static_cast<long>(quarter), s.begin() + static_cast<long>(2 * quarter)}), 0.0f);
    EXPECT_GT(Rms({s.begin() + static_cast<long>(2 * quarter), s.end()}), 0.02f);
}

TEST(AudioSynth, TheSameRecipeGivesTheSameSamples) {
    SynthParams p;
    p.waveform = Waveform::Noise;
    p.noise = 0.5f;
    p.seed = 7;
    // The clips have different names, so this also shows that the name has no influence on the
    // noise.
    EXPECT_EQ(AudioClip::Synthesize("A", p)->Samples(), AudioClip::Synthesize("B", p)->Samples());
    SynthParams other = p;
    other.seed = 8;
    EXPECT_NE(AudioClip::Synthesize("A", p)->Samples(), AudioClip::Synthesize("C", other)->Samples());
}

TEST(AudioSynth, OutOfRangeValuesAreBroughtIntoRangeWithAWarning) {
    // Must exist before the clip is made, or the warnings would be logged before anything captures
    // them.
    ScopedLogCapture log;
    SynthParams p;
    p.volume = 3;
    p.length = -1;
    p.startPitch = std::nanf("");
    auto clip = AudioClip::Synthesize("Broken", p);
    EXPECT_EQ(clip->Length(), 0.0f);
    EXPECT_TRUE(log->Contains("AudioClip 'Broken': volume 3 is outside 0 to 1"));
    EXPECT_TRUE(log->Contains("AudioClip 'Broken': length -1"));
    EXPECT_TRUE(log->Contains("AudioClip 'Broken': startPitch nan"));
}

// A clip renders nothing until asked: its length comes from the recipe, the audibility check
// renders only a prefix, and a silent backend plays it by its length alone.
TEST(AudioSynth, ClipsRenderOnlyWhenTheirSamplesAreAskedFor) {
    SynthParams sweep;
    sweep.startPitch = 900;
    sweep.endPitch = 300;
    sweep.length = 0.3f;
    SynthParams leadingRest;  // silent at first: the check must look past the rest
    // A check that looked only at the opening samples would call this clip silent, since its sound
    // begins after 0.5 s.
    leadingRest.notes = {{0, 0.5f, 1}, {*NoteFrequency("A4"), 0.1f, 1}};
    SynthParams allRests;
    allRests.notes = {{0, 0.2f, 1}, {0, 0.3f, 1}};
    SynthParams mute;
    mute.volume = 0;
    SynthParams odd;  // fractional sample counts per note add up as rendering does
    // Rounding each note to whole samples can give another total than rounding the summed length,
    // so these lengths expose a count that disagrees with rendering.
    odd.notes = {{440, 0.10001f, 1}, {660, 0.00003f, 1}, {880, 0.12345f, 1}};
    struct Case {
        const char* name;
        SynthParams recipe;
        bool audible;
    } cases[] = {{"sweep", sweep, true},      {"leading rest", leadingRest, true}, {"all rests", allRests, false},
                 {"volume 0", mute, false},   {"odd lengths", odd, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto clip = AudioClip::Synthesize(c.name, c.recipe);
        EXPECT_FALSE(clip->Rendered());
        EXPECT_EQ(clip->Reaches(1e-3f), c.audible);
        SilentAudioBackend silent;
        const int voice = silent.OpenVoice();
        silent.Play(voice, {clip, 1, 1, false});
        // Half way through, a voice must still be playing. A clip of one sample or none is exempt,
        // as it has no middle to stop at.
        silent.Advance(clip->LengthSeconds() / 2);
        EXPECT_EQ(silent.IsPlaying(voice), clip->SampleCount() > 1);
        // Neither the audibility check nor playback may have rendered the clip.
        EXPECT_FALSE(clip->Rendered());

        // Taken before Samples() so that it is the count predicted from the recipe, not one read
        // off finished samples.
        const std::size_t promised = clip->SampleCount();
        const auto& samples = clip->Samples();
        EXPECT_TRUE(clip->Rendered());
        EXPECT_EQ(samples.size(), promised);
        // Searches the full rendering with the threshold given to Reaches, confirming the earlier
        // answer independently.
        EXPECT_EQ(std::any_of(samples.begin(), samples.end(), [](float v) { return std::fabs(v) >= 1e-3f; }),
                  c.audible);
        EXPECT_EQ(clip->Reaches(1e-3f), c.audible);
    }
}

TEST(AudioSynth, NoteNames) {
    struct Case {
        const char* name;
        // Pitches follow equal temperament from A4 = 440: C4 is nine semitones lower, 440 *
        // 2^(-9/12) = 261.626. A rest is a valid name worth 0 Hz, unlike a malformed name, which
        // has no value.
        std::optional<float> hz;
    } cases[] = {{"A4", 440.0f}, {"A5", 880.0f}, {"C4", 261.626f}, {"C#4", 277.183f}, {"Eb3", 155.563f},
                 {"rest", 0.0f}, {"H4", std::nullopt}, {"A", std::nullopt}, {"A44", std::nullopt},
                 {"C#", std::nullopt}};
    for (const Case& c : cases) {
        auto hz = NoteFrequency(c.name);
        // Both sides must agree on having a value before either is dereferenced.
        ASSERT_EQ(hz.has_value(), c.hz.has_value()) << c.name;
        if (hz) {
            EXPECT_NEAR(*hz, *c.hz, 0.01f) << c.name;
        }
    }
}

TEST(SynthParamsReading, ReadsEveryField) {
    DataErrors errors;
    auto json = nlohmann::json::parse(R"({"waveform": "saw", "startPitch": 300, "endPitch": 150, "attack": 0.01,
        "decay": 0.02, "sustain": 0.4, "release": 0.03, "noise": 0.2, "length": 0.3, "volume": 0.6,
        "dutyCycle": 0.25, "seed": 9, "notes": [{"note": "A4", "length": 0.1}, {"frequency": 100, "length": 0.2,
        "volume": 0.5}]})");
    SynthParams p = ReadSynthParams(json, "sounds.json: Tap", errors);
    // The message is evaluated only on failure, when the list is not empty, so front() has an
    // element to return.
    EXPECT_TRUE(errors.empty()) << errors.front();
    EXPECT_EQ(p.waveform, Waveform::Saw);
    EXPECT_FLOAT_EQ(p.startPitch, 300);
    EXPECT_FLOAT_EQ(p.endPitch, 150);
    EXPECT_FLOAT_EQ(p.sustain, 0.4f);
    EXPECT_FLOAT_EQ(p.dutyCycle, 0.25f);
    EXPECT_EQ(p.seed, 9u);
    ASSERT_EQ(p.notes.size(), 2u);
    EXPECT_FLOAT_EQ(p.notes[0].frequency, 440);
    EXPECT_FLOAT_EQ(p.notes[1].volume, 0.5f);
    EXPECT_FLOAT_EQ(p.TotalLength(), 0.3f);
}

// A recipe naming only a start pitch is a steady tone, not a slide towards some fixed default.
TEST(SynthParamsReading, AnEndPitchDefaultsToTheStartPitch) {
    DataErrors errors;
    SynthParams p = ReadSynthParams(nlohmann::json::parse(R"({"startPitch": 660})"), "sounds.json: Tap", errors);
    EXPECT_FLOAT_EQ(p.endPitch, 660);
}

TEST(SynthParamsReading, EveryMistakeIsReportedWithItsField) {
    DataErrors errors;
    auto json = nlohmann::json::parse(R"({"waveform": "sqare", "volume": 2, "atack": 0.1, "length": "long",
        "notes": [{"note": "Z9"}, {"length": 0.1}]})");
    SynthParams p = ReadSynthParams(json, "sounds.json: Tap", errors);
    // The comparison includes order: known fields come in the reader's order rather than the
    // text's, notes by index, and unknown fields last.
    const std::vector<std::string> expected = {
        "sounds.json: Tap.waveform: unknown waveform \"sqare\" (sine, square, triangle, saw, noise)",
        "sounds.json: Tap.length: expected a number, got \"long\"",
        "sounds.json: Tap.volume: 2 is outside 0 to 1",
        "sounds.json: Tap.notes[0].note: \"Z9\" is not a note (like A4, C#5, Eb3 or rest)",
        "sounds.json: Tap.notes[1].note: missing: every note needs a note name or a frequency",
        "sounds.json: Tap.atack: unknown field",
    };
    EXPECT_EQ(errors, expected);
    // Faulty fields keep their defaults.
    EXPECT_EQ(p.waveform, SynthParams{}.waveform);
    EXPECT_FLOAT_EQ(p.volume, SynthParams{}.volume);
}

TEST(JsonText, ASyntaxErrorNamesTheFileLineAndColumn) {
    DataErrors errors;
    // Line 2, column 25 is the brace after the trailing comma.
    auto json = ParseJsonText("{\n  \"Tap\": {\"length\": 0.1,}\n}", "sounds.json", errors);
    EXPECT_FALSE(json);
    ASSERT_EQ(errors.size(), 1u);
    // rfind with position 0 can match only at the beginning, making this a prefix test that leaves
    // the parser's own wording free.
    EXPECT_EQ(errors[0].rfind("sounds.json:2:25: ", 0), 0u) << errors[0];
}

}  // namespace
}  // namespace rg::platform
