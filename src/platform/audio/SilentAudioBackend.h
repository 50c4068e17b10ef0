#pragma once
// The backend of headless runs and of --mute: nothing is heard, but every voice keeps the same
// time a sound device would, so a one-shot stops playing once its clip's length has passed on
// the frames' real time, and tests see exactly what a player's machine would.

#include "platform/audio/AudioBackend.h"
#include "platform/audio/VoiceClock.h"

namespace rg::platform {

class SilentAudioBackend final : public AudioBackend {
public:
    std::string_view Name() const override { return "silent"; }

    int OpenVoice() override { return clock_.Open(); }
    void CloseVoice(int voice) override { clock_.Close(voice); }

    void Play(int voice, const VoicePlay& play) override;
    void Stop(int voice) override { clock_.Stop(voice); }
    void SetPaused(int voice, bool paused) override { clock_.SetPaused(voice, paused); }
    void SetVolume(int /*voice*/, float /*volume*/) override {}
    void SetLoop(int voice, bool loop) override { clock_.SetLoop(voice, loop); }

    bool IsPlaying(int voice) const override { return clock_.IsPlaying(voice); }
    double Position(int voice) const override { return clock_.Position(voice); }

    void Advance(double realSeconds) override { clock_.Advance(realSeconds); }
    void SetMasterMute(bool /*muted*/) override {}

private:
    VoiceClock clock_;
};

}  // namespace rg::platform
