#pragma once
// The window build's backend: SDL2_mixer, one mixer channel per voice (so the game's pooled
// audio sources map 1:1 onto pooled channels). On a machine without a sound card the default
// driver fails to open; the backend then restarts SDL's audio on the "dummy" driver, which mixes
// in real time, so the game runs the same with or without a device. Clips are converted to the
// device's format once per clip and pitch and kept until the backend closes.
//
// Timing (isPlaying, time) comes from the same VoiceClock as the silent backend; the mixer only
// makes the sound. It starts SDL's audio itself; close it before SDL_Quit.

#include "platform/audio/AudioBackend.h"
#include "platform/audio/VoiceClock.h"

#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace rg::platform {

class SdlMixerAudioBackend final : public AudioBackend {
    struct Key {};

public:
    // Null, with `error` saying why, when neither the default driver nor the dummy one opens.
    static std::unique_ptr<SdlMixerAudioBackend> Open(std::string& error);

    struct Device;
    SdlMixerAudioBackend(Key, std::unique_ptr<Device> device);
    ~SdlMixerAudioBackend() override;
    SdlMixerAudioBackend(const SdlMixerAudioBackend&) = delete;
    SdlMixerAudioBackend& operator=(const SdlMixerAudioBackend&) = delete;

    std::string_view Name() const override { return name_; }
    // SDL's name of the driver in use ("pulseaudio", "alsa", "dummy", ...).
    const std::string& DriverName() const;
    // Mixer channels allocated so far.
    int ChannelCount() const;
    // True while the mixer itself still sounds the voice (tests compare it with IsPlaying).
    bool ChannelPlaying(int voice) const;

    int OpenVoice() override;
    void CloseVoice(int voice) override;
    void Play(int voice, const VoicePlay& play) override;
    void Stop(int voice) override;
    void SetPaused(int voice, bool paused) override;
    void SetVolume(int voice, float volume) override;
    void SetLoop(int voice, bool loop) override;
    bool IsPlaying(int voice) const override { return clock_.IsPlaying(voice); }
    double Position(int voice) const override { return clock_.Position(voice); }
    void Advance(double realSeconds) override;
    void SetMasterMute(bool muted) override;
    // Renders the clips on a thread of its own; a play that comes first waits for its clip only.
    void Prepare(std::vector<std::shared_ptr<const AudioClip>> clips) override;

private:
    std::unique_ptr<Device> device_;
    VoiceClock clock_;
    std::string name_;
    std::vector<std::jthread> warmers_;  // last: stopped and joined before anything else goes
};

}  // namespace rg::platform
