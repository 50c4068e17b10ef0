/*
 * Links audio sources to the backend that sounds them. A source gets its voice through Attach and
 * gives it up through Detach, and sources_ holds plain pointers to those in between. Each frame
 * first advances the backend's clock, then at its end passes on volume and loop changes.
 */
#include "platform/audio/AudioSystem.h"

#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/SdlMixerAudioBackend.h"
#include "platform/audio/SilentAudioBackend.h"

#include <algorithm>

namespace rg::platform {

AudioSystem::AudioSystem(Scene& scene, std::unique_ptr<AudioBackend> backend)
    : scene_(scene), backend_(std::move(backend)) {
    if (!backend_) backend_ = std::make_unique<SilentAudioBackend>();
    sources_.reserve(kSourcesAhead);  // sources attach on their first play, in the fight
    scene_.AddSystem(*this);
}

AudioSystem::~AudioSystem() {
    scene_.RemoveSystem(*this);
    // Sources can outlive the system, so each one still attached forgets it and its voice;
    // otherwise it would keep a dangling pointer.
    for (AudioSource* source : sources_) {
        source->system_ = nullptr;
        source->voice_ = -1;
        source->paused_ = false;
    }
}

AudioSystem* AudioSystem::Of(const Scene& scene) { return scene.GetSystem<AudioSystem>(); }

std::unique_ptr<AudioBackend> AudioSystem::OpenBackend(bool silent) {
    if (silent) return std::make_unique<SilentAudioBackend>();
    std::string error;
    if (auto mixer = SdlMixerAudioBackend::Open(error)) return mixer;
    Log::Warningf("Audio: {}; playing silently", error);
    return std::make_unique<SilentAudioBackend>();
}

void AudioSystem::SetMasterMute(bool muted) {
    masterMute_ = muted;
    backend_->SetMasterMute(muted);
}

int AudioSystem::Attach(AudioSource& source) {
    sources_.push_back(&source);
    return backend_->OpenVoice();
}

void AudioSystem::Detach(AudioSource& source) {
    backend_->CloseVoice(source.voice_);
    std::erase(sources_, &source);
}

void AudioSystem::Sync(AudioSource& source) {
    const float volume = source.EffectiveVolume();
    // The last value sent is kept in the source, so an unchanged setting costs no backend call.
    if (volume != source.sentVolume_) {
        backend_->SetVolume(source.voice_, volume);
        source.sentVolume_ = volume;
    }
    if (source.loop != source.sentLoop_) {
        backend_->SetLoop(source.voice_, source.loop);
        source.sentLoop_ = source.loop;
    }
}

void AudioSystem::BeginFrame() { backend_->Advance(scene_.time().UnscaledDeltaTime()); }

void AudioSystem::EndFrame() {
    for (AudioSource* source : sources_) Sync(*source);
}

}  // namespace rg::platform
