#pragma once
// Where audio sources are heard. The audio system opens one voice per audio source that plays
// (on SDL2_mixer a voice is a mixer channel), tells the backend when a voice starts, stops,
// pauses or changes volume, and advances it once a frame by the frame's real time. Every backend
// keeps time with a VoiceClock on those frames, so a source's isPlaying and time read the same
// with a sound card, on SDL's dummy driver, headless and with --mute.

#include "platform/audio/AudioClip.h"

#include <memory>
#include <string_view>
#include <vector>

namespace rg::platform {

struct VoicePlay {
    std::shared_ptr<const AudioClip> clip;
    float volume = 1;  // 0 to 1, the source's mute already applied
    float pitch = 1;   // playback speed; read when the voice starts
    bool loop = false;
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    virtual std::string_view Name() const = 0;

    // A voice id stays valid until closed; closed ids may be handed out again.
    virtual int OpenVoice() = 0;
    virtual void CloseVoice(int voice) = 0;

    // Starts the clip from its beginning, replacing whatever the voice played.
    virtual void Play(int voice, const VoicePlay& play) = 0;
    virtual void Stop(int voice) = 0;
    virtual void SetPaused(int voice, bool paused) = 0;
    virtual void SetVolume(int voice, float volume) = 0;
    // A looping voice turned into a one-shot ends at the end of its current run.
    virtual void SetLoop(int voice, bool loop) = 0;

    // False once a one-shot's clip has run out, after Stop, and while paused.
    virtual bool IsPlaying(int voice) const = 0;
    // Seconds into the clip (0 when stopped).
    virtual double Position(int voice) const = 0;

    // The frame's real time, in seconds.
    virtual void Advance(double realSeconds) = 0;

    // Silences everything without touching any voice (the M key).
    virtual void SetMasterMute(bool muted) = 0;

    // Clips that will play, the likeliest first: a backend that makes sound renders them ahead,
    // off the frame, so a first play is neither late nor silent. Others ignore it.
    virtual void Prepare(std::vector<std::shared_ptr<const AudioClip>> /*clips*/) {}
};

}  // namespace rg::platform
