#pragma once
// Plays a clip from a game object. Playback runs on real time (the time scale does not slow it)
// through the scene's AudioSystem; without one nothing plays and the first Play says so. A
// source that is disabled or deactivated stops. Volume, mute and loop may change while it plays
// and take effect at the end of the frame; pitch is read when it starts.
//
//   auto& source = go.AddComponent<AudioSource>();
//   source.clip = clips.at("Tap");
//   source.Play();                 // isPlaying() until the clip's length has passed

#include "platform/Component.h"
#include "platform/audio/AudioClip.h"

#include <memory>

namespace rg::platform {

class AudioSystem;

class AudioSource : public Component {
public:
    std::shared_ptr<const AudioClip> clip;
    float volume = 1;          // 0 to 1
    float pitch = 1;           // playback speed, 0.1 to 4
    bool loop = false;
    bool mute = false;         // keeps playing, unheard
    bool playOnAwake = false;  // plays each time the source is enabled

    ~AudioSource() override;

    // Starts the clip from its beginning (again, when it already plays).
    void Play();
    void Stop();
    void Pause();
    void UnPause();

    // True from Play until the clip has run out (never for a loop), Stop or Pause.
    bool isPlaying() const;
    bool isPaused() const { return paused_; }
    // Seconds into the clip; 0 when not playing.
    float playbackTime() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AudioSystem;
    float EffectiveVolume() const;
    float EffectivePitch() const;

    AudioSystem* system_ = nullptr;
    int voice_ = -1;
    bool paused_ = false;
    bool warnedNoSystem_ = false;
    float sentVolume_ = -1;
    bool sentLoop_ = false;
};

}  // namespace rg::platform
