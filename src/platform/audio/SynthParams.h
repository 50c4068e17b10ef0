#pragma once
// The recipe of a synthesised sound: a waveform swept from one pitch to another under an
// attack-decay-sustain-release envelope, with some white noise mixed in; or, for music, a
// sequence of notes played with the same waveform and envelope. sounds.json describes each
// effect with these fields, e.g.
//   "Tap":   {"waveform": "square", "startPitch": 880, "endPitch": 660, "length": 0.06}
//   "Music": {"waveform": "triangle", "notes": [{"note": "C5", "length": 0.25},
//                                               {"note": "rest", "length": 0.25}]}

#include "platform/JsonReader.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rg::platform {

enum class Waveform { Sine, Square, Triangle, Saw, Noise };

std::string_view WaveformName(Waveform waveform);
std::optional<Waveform> ParseWaveform(std::string_view name);

struct SynthNote {
    float frequency = 440;  // Hz; 0 is a rest
    float length = 0.25f;   // seconds
    float volume = 1;       // on top of the sound's volume
};

struct SynthParams {
    Waveform waveform = Waveform::Square;
    float startPitch = 440;  // Hz at the start
    float endPitch = 440;    // Hz at the end; the sweep is even in octaves, not in Hz
    float attack = 0.005f;   // seconds from silence to full level
    float decay = 0.05f;     // seconds from full level down to `sustain`
    float sustain = 0.7f;    // level held until the release (0 to 1)
    float release = 0.05f;   // seconds from the held level to silence, ending with the sound
    float noise = 0;         // share of white noise mixed into the waveform (0 to 1)
    float length = 0.2f;     // seconds; ignored when `notes` is not empty
    float volume = 0.8f;     // 0 to 1
    float dutyCycle = 0.5f;  // square wave: share of each period spent high
    std::uint32_t seed = 1;  // the noise generator's seed, so a sound is the same every run
    // Music: each note gets the waveform and its own envelope; the sound lasts their sum.
    std::vector<SynthNote> notes;

    // Seconds the synthesised sound lasts.
    float TotalLength() const;
};

// "A4" is 440 Hz; "C#5", "Eb3" and so on; "rest" is 0. Nullopt when the name is not a note.
std::optional<float> NoteFrequency(std::string_view name);

// Reads one sound's fields from `json`; `where` starts every message ("sounds.json: Tap").
// Problems are appended to `errors` and the faulty field keeps its default.
SynthParams ReadSynthParams(const nlohmann::json& json, const std::string& where, DataErrors& errors);

}  // namespace rg::platform
