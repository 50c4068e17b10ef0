/*
 * Turns a sound's JSON fields into synthesis parameters, and note names into frequencies.
 * ReadSynthParams checks the sound's own fields and passes each entry of the notes array to
 * ReadNote, which resolves names through NoteFrequency. Both add problems to the same error list
 * and still return a filled struct, so one pass can report several faults and the caller must look
 * at the list to learn whether the data was good.
 */
#include "platform/audio/SynthParams.h"

#include <fmt/format.h>

#include <array>
#include <cctype>
#include <cmath>

namespace rg::platform {

namespace {

constexpr std::array<std::pair<Waveform, std::string_view>, 5> kWaveforms{{
    {Waveform::Sine, "sine"},
    {Waveform::Square, "square"},
    {Waveform::Triangle, "triangle"},
    {Waveform::Saw, "saw"},
    {Waveform::Noise, "noise"},
}};

// The longest sound we agree to make: a few minutes of music, not an accidental hour.
constexpr float kMaxSeconds = 600;
constexpr float kMaxPitch = 20000;

// The pitch comes from one of two fields. With both present the error is recorded and the name is
// used; with neither, or with a name that does not parse, the default 440 Hz stays.
SynthNote ReadNote(const nlohmann::json& json, const std::string& where, DataErrors& errors) {
    SynthNote note;
    JsonReader reader(json, where, errors);
    if (!reader.IsObject()) return note;
    const bool hasName = reader.Has("note"), hasFrequency = reader.Has("frequency");
    if (hasName && hasFrequency) reader.Error("note", "give either a note name or a frequency, not both");
    if (hasName) {
        std::string name = reader.Text("note", "A4");
        if (auto frequency = NoteFrequency(name)) {
            note.frequency = *frequency;
        } else {
            reader.Error("note", fmt::format("\"{}\" is not a note (like A4, C#5, Eb3 or rest)", name));
        }
    } else if (hasFrequency) {
        note.frequency = reader.Number("frequency", 440, 0, kMaxPitch);
    } else {
        reader.Error("note", "missing: every note needs a note name or a frequency");
    }
    note.length = reader.Number("length", note.length, 0, kMaxSeconds);
    note.volume = reader.Number("volume", note.volume, 0, 1);
    reader.RejectUnknownFields();
    return note;
}

}  // namespace

std::string_view WaveformName(Waveform waveform) {
    for (auto [w, name] : kWaveforms) {
        if (w == waveform) return name;
    }
    // Reached only by a value that is not in the table, such as a cast integer.
    return "?";
}

// The match is exact and case-sensitive: "sine" is found, "Sine" gives nullopt.
std::optional<Waveform> ParseWaveform(std::string_view name) {
    for (auto [w, known] : kWaveforms) {
        if (known == name) return w;
    }
    return std::nullopt;
}

// Two notes of 0.25 s make 0.5 s, whatever `length` says.
float SynthParams::TotalLength() const {
    if (notes.empty()) return length;
    float total = 0;
    for (const SynthNote& n : notes) total += n.length;
    return total;
}

// Counts semitones from A4, then doubles the frequency for every 12. "C#5" is -9 for C, +1 for the
// sharp and +12 for the octave, so 4 semitones up: about 554.4 Hz.
std::optional<float> NoteFrequency(std::string_view name) {
    if (name == "rest") return 0.0f;
    if (name.size() < 2) return std::nullopt;
    // Semitones from A within one octave that starts at C.
    static constexpr int kFromA[7] = {0, 2, -9, -7, -5, -4, -2};  // A B C D E F G
    // The letter may be in either case, but a flat sign must be a lowercase b, so "bb3" is B flat.
    // The unsigned cast matters because toupper is undefined for negative values.
    const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    if (letter < 'A' || letter > 'G') return std::nullopt;
    int semitones = kFromA[letter - 'A'];
    std::size_t i = 1;
    if (name[i] == '#') {
        ++semitones;
        ++i;
    } else if (name[i] == 'b') {
        --semitones;
        ++i;
    }
    // Exactly one digit must remain, so octaves run from 0 to 9 and "A10" is refused. The size
    // test comes first: for "C#", i is already past the end.
    if (i + 1 != name.size() || !std::isdigit(static_cast<unsigned char>(name[i]))) return std::nullopt;
    const int octave = name[i] - '0';
    return 440.0f * std::pow(2.0f, static_cast<float>(semitones + 12 * (octave - 4)) / 12.0f);
}

SynthParams ReadSynthParams(const nlohmann::json& json, const std::string& where, DataErrors& errors) {
    SynthParams p;
    JsonReader reader(json, where, errors);
    if (!reader.IsObject()) return p;
    if (reader.Has("waveform")) {
        std::string name = reader.Text("waveform", "square");
        if (auto w = ParseWaveform(name)) {
            p.waveform = *w;
        } else {
            reader.Error("waveform", fmt::format("unknown waveform \"{}\" (sine, square, triangle, saw, noise)", name));
        }
    }
    // Read before endPitch, which takes this value as its default.
    p.startPitch = reader.Number("startPitch", p.startPitch, 0, kMaxPitch);
    // A sound without a sweep only names its start pitch.
    p.endPitch = reader.Number("endPitch", p.startPitch, 0, kMaxPitch);
    p.attack = reader.Number("attack", p.attack, 0, kMaxSeconds);
    p.decay = reader.Number("decay", p.decay, 0, kMaxSeconds);
    p.sustain = reader.Number("sustain", p.sustain, 0, 1);
    p.release = reader.Number("release", p.release, 0, kMaxSeconds);
    p.noise = reader.Number("noise", p.noise, 0, 1);
    p.length = reader.Number("length", p.length, 0, kMaxSeconds);
    p.volume = reader.Number("volume", p.volume, 0, 1);
    // At 0 or 1 a square wave would never change level, so the range stops short of both.
    p.dutyCycle = reader.Number("dutyCycle", p.dutyCycle, 0.01f, 0.99f);
    if (const nlohmann::json* seed = reader.Raw("seed")) {
        // Negative and fractional numbers are not unsigned in the JSON library. Comparing in 64
        // bits refuses 4294967296, which would wrap to 0 if it were cast first.
        if (seed->is_number_unsigned() && seed->get<std::uint64_t>() <= 0xFFFFFFFFu) {
            p.seed = static_cast<std::uint32_t>(seed->get<std::uint64_t>());
        } else {
            reader.Error("seed", fmt::format("expected a whole number from 0 to 4294967295, got {}", DescribeJson(*seed)));
        }
    }
    if (const nlohmann::json* notes = reader.Array("notes")) {
        for (std::size_t i = 0; i < notes->size(); ++i) {
            // A faulty note is added too, so the indices in `notes` match those of the JSON array.
            p.notes.push_back(ReadNote((*notes)[i], fmt::format("{}[{}]", reader.PathOf("notes"), i), errors));
        }
        // The limit on a single note does not bound the sum: two notes of 400 s pass one by one
        // but not together.
        if (p.TotalLength() > kMaxSeconds) {
            reader.Error("notes", fmt::format("the notes last {:.1f} s, more than {} s", p.TotalLength(), kMaxSeconds));
        }
    }
    reader.RejectUnknownFields();
    return p;
}

}  // namespace rg::platform
