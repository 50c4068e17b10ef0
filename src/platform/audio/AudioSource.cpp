/*
 * Turns a source's public fields into calls on the one backend voice it holds. The first Play that
 * gets past its checks attaches to the scene's audio system, which opens the voice; until then
 * Stop, Pause and the queries have nothing to act on. Play records the volume and loop it sent, so
 * the system's frame-end sync forwards only later changes.
 */
#include "platform/audio/AudioSource.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>

namespace rg::platform {

// Source and system may be destroyed in either order: a system that goes first nulls this pointer,
// and a source that goes first must leave the system's list before the next sync walks it.
AudioSource::~AudioSource() {
    if (system_) system_->Detach(*this);
}

float AudioSource::EffectiveVolume() const {
    if (mute || !std::isfinite(volume)) return 0;
    return std::clamp(volume, 0.0f, 1.0f);
}

float AudioSource::EffectivePitch() const {
    return std::isfinite(pitch) ? std::clamp(pitch, 0.1f, 4.0f) : 1.0f;
}

void AudioSource::Play() {
    if (!isActiveAndEnabled()) {
        Log::Warningf("AudioSource on '{}': cannot play while the source is disabled or its object inactive",
                      gameObject().Name());
        return;
    }
    if (!clip) {
        Log::Warningf("AudioSource on '{}': Play without a clip", gameObject().Name());
        return;
    }
    if (!system_) {
        system_ = AudioSystem::Of(scene());
        if (!system_) {
            if (!warnedNoSystem_) {
                Log::Warningf("AudioSource on '{}': the scene has no audio system; nothing plays",
                              gameObject().Name());
                warnedNoSystem_ = true;
            }
            return;
        }
        voice_ = system_->Attach(*this);
    }
    paused_ = false;
    sentVolume_ = EffectiveVolume();
    sentLoop_ = loop;
    system_->Backend().Play(voice_, {clip, sentVolume_, EffectivePitch(), loop});
}

void AudioSource::Stop() {
    paused_ = false;
    if (system_) system_->Backend().Stop(voice_);
}

void AudioSource::Pause() {
    // A clip that has run out is not playing, so it cannot be marked paused and later resumed.
    if (!system_ || !system_->Backend().IsPlaying(voice_)) return;
    paused_ = true;
    system_->Backend().SetPaused(voice_, true);
}

void AudioSource::UnPause() {
    if (!system_ || !paused_) return;
    paused_ = false;
    system_->Backend().SetPaused(voice_, false);
}

bool AudioSource::isPlaying() const { return system_ && system_->Backend().IsPlaying(voice_); }

float AudioSource::playbackTime() const {
    return system_ ? static_cast<float>(system_->Backend().Position(voice_)) : 0.0f;
}

void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }

}  // namespace rg::platform
