#pragma once
// The scene's audio: owns the backend, gives each audio source that plays a voice of its own,
// moves the voices' clock by every frame's real time (so sounds ignore the time scale, as they
// do in mainstream engines) and sends changed volumes to the backend at the end of the frame.
//
//   AudioSystem audio(scene, AudioSystem::OpenBackend(headless || mute));
//   audio.SetMasterMute(true);  // the M key: silence without touching any source or setting

#include "platform/SceneSystem.h"
#include "platform/audio/AudioBackend.h"

#include <memory>
#include <vector>

namespace rg::platform {

class AudioSource;
class Scene;

class AudioSystem final : public SceneSystem {
public:
    AudioSystem(Scene& scene, std::unique_ptr<AudioBackend> backend);
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // The audio system of a scene, when one was made for it.
    static AudioSystem* Of(const Scene& scene);

    // The silent backend when asked for (headless, --mute); otherwise SDL2_mixer, and the
    // silent one after all when no driver opens (logged).
    static std::unique_ptr<AudioBackend> OpenBackend(bool silent);

    AudioBackend& Backend() { return *backend_; }

    void SetMasterMute(bool muted);
    bool MasterMute() const { return masterMute_; }

    // Sources holding a voice.
    int VoiceCount() const { return static_cast<int>(sources_.size()); }

    void BeginFrame() override;
    void EndFrame() override;

private:
    friend class AudioSource;
    int Attach(AudioSource& source);
    void Detach(AudioSource& source);
    void Sync(AudioSource& source);

    static constexpr std::size_t kSourcesAhead = 64;

    Scene& scene_;
    std::unique_ptr<AudioBackend> backend_;
    std::vector<AudioSource*> sources_;
    bool masterMute_ = false;
};

}  // namespace rg::platform
