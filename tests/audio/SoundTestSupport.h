#pragma once
// Fixtures for the sound tests: a scene with a silent audio system, a fresh saved-values store,
// a vibration device that records its pulses, a log capture that counts "Play sound" lines, and
// a sound manager built from a small table of plain clips (Warning lasts 0.3 s, every other
// effect 0.1 s; every record may overlap itself until a test limits it).

#include "audio/SoundManager.h"

#include "core/CoreTestSupport.h"
#include "platform/SceneTestSupport.h"

#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/Vibration.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/SilentAudioBackend.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace rg::testing {

inline constexpr float kTestClipSeconds = 0.1f;
inline constexpr float kTestWarningSeconds = 0.3f;
inline constexpr float kTestMusicSeconds = 2.0f;

inline std::shared_ptr<const platform::AudioClip> PlainClip(std::string name, float seconds) {
    platform::SynthParams p;
    p.length = seconds;
    return platform::AudioClip::Synthesize(std::move(name), p);
}

inline SoundData TestSounds() {
    SoundData data;
    for (int v = 0; v < kSingleSoundFxCount; ++v) {
        SingleSound record;
        record.type = static_cast<SingleSoundFx>(v);
        const bool warning = record.type == SingleSoundFx::Warning;
        record.clip =
            PlainClip(std::string(SingleSoundFxName(record.type)), warning ? kTestWarningSeconds : kTestClipSeconds);
        data.singleSounds.push_back(record);
    }
    data.bgMusic = PlainClip(kBgMusicClipName, kTestMusicSeconds);
    return data;
}

// Remembers every pulse with the game time it came at.
class RecordingVibration final : public platform::VibrationDevice {
public:
    explicit RecordingVibration(const platform::Scene& scene) : scene_(scene) {}

    struct Pulse {
        double gameTime;
        std::uint32_t milliseconds;
    };
    std::vector<Pulse> pulses;

    void Rumble(std::uint32_t milliseconds) override { pulses.push_back({scene_.time().GameTime(), milliseconds}); }
    void Stop() override {}
    bool Available() const override { return true; }

private:
    const platform::Scene& scene_;
};

class SoundTest : public ::testing::Test {
protected:
    explicit SoundTest(SoundData data = TestSounds()) { sound = &SoundManager::Create(scene, std::move(data)); }

    // "Play sound <name>" lines logged so far.
    int Plays(std::string_view name) { return log->Count("Play sound " + std::string(name)); }
    int Plays(SingleSoundFx fx) { return Plays(SingleSoundFxName(fx)); }
    // Every effect play, in order, by clip name.
    std::vector<std::string> PlayJournal() {
        std::vector<std::string> names;
        for (const platform::LogLine& line : log->Lines()) {
            constexpr std::string_view prefix = "Play sound ";
            if (line.text.starts_with(prefix)) names.push_back(line.text.substr(prefix.size()));
        }
        return names;
    }

    void Limit(SingleSoundFx fx, float gap) {
        SingleSound& record = sound->singleSounds[static_cast<std::size_t>(fx)];
        record.isCanOverride = false;
        record.delayNextPlay = gap;
    }

    void Step(double seconds) { platform::testing::StepSeconds(scene, seconds); }

    platform::AudioSource& Music() { return *sound->bgMusic.Get(); }

    TempPrefs prefs;
    platform::Scene scene;
    platform::AudioSystem audio{scene, std::make_unique<platform::SilentAudioBackend>()};
    RecordingVibration pad{scene};
    platform::Vibration::Binding padBinding{pad};
    platform::ScopedLogCapture log;
    SoundManager* sound = nullptr;
};

}  // namespace rg::testing
