/*
 * Sounds voices through SDL2_mixer, using the voice id handed out by the clock as the channel
 * number. Play, Stop and SetPaused tell the clock and the channel together, while SetLoop tells
 * only the clock. Advance then compares the two each frame and halts or restarts channels that
 * have fallen out of step. Device holds the open audio, the converted clips and what each channel
 * was last given; Open creates it and passes it to the constructor.
 */
#include "platform/audio/SdlMixerAudioBackend.h"

#include "platform/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <utility>
#include <vector>

namespace rg::platform {

namespace {

constexpr int kDeviceRate = 44100;
constexpr int kDeviceBuffer = 1024;
constexpr int kFirstChannels = 16;

struct ChunkFree {
    void operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }
};

// Opens SDL's audio and the mixer on whatever driver SDL picks; undoes both on failure.
bool TryOpenDevice(std::string& why) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        why = SDL_GetError();
        return false;
    }
    if (Mix_OpenAudio(kDeviceRate, AUDIO_S16SYS, 2, kDeviceBuffer) != 0) {
        why = Mix_GetError();
        // SDL counts subsystem starts, so without this a second attempt would find audio already
        // running and never switch to another driver.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}

int MixVolume(float volume) {
    // MIX_MAX_VOLUME is 128, so 0.5 becomes 64.
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

// The open device and everything that must go before it closes. Members are destroyed in
// reverse order: voices and chunks first, then the mixer and SDL's audio (the first member).
struct SdlMixerAudioBackend::Device {
    struct Opened {
        ~Opened() {
            Mix_HaltChannel(-1);
            Mix_CloseAudio();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        }
    };
    // The chunk is declared after the bytes it points into, so it is freed before them. A
    // quick-loaded chunk does not own its bytes, and freeing it leaves them to the vector.
    struct Converted {
        std::shared_ptr<const AudioClip> clip;  // keeps the cache key's clip alive
        std::vector<Uint8> pcm;                  // the chunk points into it
        std::unique_ptr<Mix_Chunk, ChunkFree> chunk;
    };
    struct VoiceState {
        // Null means the channel has nothing for Advance to keep in step.
        Mix_Chunk* chunk = nullptr;
        // How the channel was started, which can differ from the clock's loop setting after
        // SetLoop.
        bool channelLoops = false;
        float volume = 1;
    };

    Opened opened;
    std::string driver;
    int frequency = kDeviceRate;
    Uint16 format = AUDIO_S16SYS;
    int channels = 2;
    int allocated = 0;
    // Entries stay until the device closes, so the raw chunk pointers held by voices remain valid.
    std::map<std::pair<const AudioClip*, int>, Converted> chunks;
    std::vector<VoiceState> voices;

    void EnsureChannel(int voice) {
        // Doubles from at least 16 until the id fits: voice 16 with 16 channels allocated asks for
        // 32.
        if (voice < allocated) return;
        int wanted = std::max(kFirstChannels, allocated);
        while (wanted <= voice) wanted *= 2;
        allocated = Mix_AllocateChannels(wanted);
    }

    // Grows the list on demand, which can move it: a reference from an earlier call must not be
    // used after a call for a higher voice.
    VoiceState& State(int voice) {
        if (voice >= static_cast<int>(voices.size())) voices.resize(static_cast<std::size_t>(voice) + 1);
        return voices[static_cast<std::size_t>(voice)];
    }

    // The clip in the device's format, played `pitch` times faster; null when SDL cannot convert.
    Mix_Chunk* ChunkFor(const std::shared_ptr<const AudioClip>& clip, float pitch) {
        // Pitches are cached to the nearest hundredth, so 1.5 and 1.504 share a chunk. Pitch 1.5
        // gives 150 and a source rate of 66150 Hz; on a 44100 Hz device that leaves two thirds of
        // the frames, heard 1.5 times faster.
        const int cents = static_cast<int>(std::lround(pitch * 100));
        auto key = std::make_pair(clip.get(), cents);
        if (auto it = chunks.find(key); it != chunks.end()) return it->second.chunk.get();
        // Renders the clip on this thread if that has not been done, or waits for the thread doing
        // it.
        if (clip->Samples().empty()) return nullptr;

        // Telling SDL the clip was recorded at a higher rate makes the device play it faster.
        const int sourceRate = std::max(1000, static_cast<int>(std::lround(clip->SampleRate() * cents / 100.0)));
        SDL_AudioCVT cvt;
        if (SDL_BuildAudioCVT(&cvt, AUDIO_F32SYS, 1, sourceRate, format, static_cast<Uint8>(channels), frequency) < 0) {
            Log::Warningf("Audio: cannot convert clip '{}' for the device: {}", clip->Name(), SDL_GetError());
            return nullptr;
        }
        const std::size_t bytes = clip->Samples().size() * sizeof(float);
        Converted converted{clip, {}, nullptr};
        // SDL converts in place, and intermediate steps can need up to len_mult times the input
        // size. The buffer is cut to the real length afterwards.
        converted.pcm.resize(bytes * static_cast<std::size_t>(std::max(1, cvt.len_mult)));
        std::memcpy(converted.pcm.data(), clip->Samples().data(), bytes);
        cvt.buf = converted.pcm.data();
        cvt.len = static_cast<int>(bytes);
        std::size_t length = bytes;
        if (cvt.needed) {
            if (SDL_ConvertAudio(&cvt) != 0) {
                Log::Warningf("Audio: cannot convert clip '{}' for the device: {}", clip->Name(), SDL_GetError());
                return nullptr;
            }
            length = static_cast<std::size_t>(cvt.len_cvt);
        }
        converted.pcm.resize(length);
        // Taken after the last resize, because the chunk keeps this raw pointer.
        converted.chunk.reset(Mix_QuickLoad_RAW(converted.pcm.data(), static_cast<Uint32>(length)));
        if (!converted.chunk) {
            Log::Warningf("Audio: cannot load clip '{}' into the mixer: {}", clip->Name(), Mix_GetError());
            return nullptr;
        }
        Mix_Chunk* chunk = converted.chunk.get();
        // Moving the entry moves the vector without relocating its bytes, so the chunk still
        // points at them.
        chunks.emplace(key, std::move(converted));
        return chunk;
    }
};

std::unique_ptr<SdlMixerAudioBackend> SdlMixerAudioBackend::Open(std::string& error) {
    std::string why;
    if (!TryOpenDevice(why)) {
        Log::Warningf("Audio: no sound device ({}); mixing on SDL's dummy driver", why);
        // Override priority makes the hint win over a driver named in the environment.
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        std::string dummyWhy;
        if (!TryOpenDevice(dummyWhy)) {
            error = "cannot open audio: " + why + "; the dummy driver failed too: " + dummyWhy;
            return nullptr;
        }
    }
    auto device = std::make_unique<Device>();
    const char* driver = SDL_GetCurrentAudioDriver();
    device->driver = driver ? driver : "unknown";
    int channels = 2;
    // The device may have opened with other settings than those requested; ChunkFor converts to
    // what is read back here.
    Mix_QuerySpec(&device->frequency, &device->format, &channels);
    device->channels = channels;
    device->allocated = Mix_AllocateChannels(kFirstChannels);
    Log::Infof("Audio: SDL2_mixer on the '{}' driver, {} Hz, {} channels out", device->driver,
               device->frequency, device->channels);
    return std::make_unique<SdlMixerAudioBackend>(Key{}, std::move(device));
}

SdlMixerAudioBackend::SdlMixerAudioBackend(Key, std::unique_ptr<Device> device)
    : device_(std::move(device)), name_("sdl-mixer (" + device_->driver + ")") {}

SdlMixerAudioBackend::~SdlMixerAudioBackend() {
    // Channels stop before their chunks are freed; the device closes last.
    Mix_HaltChannel(-1);
}

const std::string& SdlMixerAudioBackend::DriverName() const { return device_->driver; }

int SdlMixerAudioBackend::ChannelCount() const { return device_->allocated; }

bool SdlMixerAudioBackend::ChannelPlaying(int voice) const {
    return voice >= 0 && voice < device_->allocated && Mix_Playing(voice) != 0;
}

int SdlMixerAudioBackend::OpenVoice() {
    const int voice = clock_.Open();
    device_->EnsureChannel(voice);
    // Ids are reused, so whatever the previous holder left is cleared.
    device_->State(voice) = {};
    return voice;
}

void SdlMixerAudioBackend::CloseVoice(int voice) {
    if (!clock_.IsOpen(voice)) return;
    // Halted before the id goes back to the clock, so the next holder does not inherit a sound.
    if (voice < device_->allocated) Mix_HaltChannel(voice);
    device_->State(voice) = {};
    clock_.Close(voice);
}

void SdlMixerAudioBackend::Play(int voice, const VoicePlay& play) {
    if (!clock_.IsOpen(voice)) return;
    // The clock starts before anything that can fail. A null clip counts as zero seconds long.
    clock_.Start(voice, play.clip ? play.clip->LengthSeconds() : 0.0, play.pitch, play.loop);
    auto& state = device_->State(voice);
    // Ends the old sound even when the new clip turns out to be null or cannot be converted.
    if (voice < device_->allocated) Mix_HaltChannel(voice);
    state = {};
    state.volume = play.volume;
    if (!play.clip) return;
    Mix_Chunk* chunk = device_->ChunkFor(play.clip, play.pitch);
    if (!chunk) return;  // the clock still runs, so the game's timing is unchanged
    device_->EnsureChannel(voice);
    // Set before playing, so the first mixed buffer is already at the right level. For the loop
    // count below, -1 repeats without end and 0 plays once.
    Mix_Volume(voice, MixVolume(play.volume));
    if (Mix_PlayChannel(voice, chunk, play.loop ? -1 : 0) < 0) {
        Log::Warningf("Audio: cannot play '{}' on channel {}: {}", play.clip->Name(), voice, Mix_GetError());
        return;
    }
    // Recorded only once the channel has started, so Advance leaves a failed start alone.
    state.chunk = chunk;
    state.channelLoops = play.loop;
}

void SdlMixerAudioBackend::Stop(int voice) {
    if (!clock_.IsOpen(voice)) return;
    clock_.Stop(voice);
    if (voice < device_->allocated) Mix_HaltChannel(voice);
    device_->State(voice).chunk = nullptr;
}

void SdlMixerAudioBackend::SetPaused(int voice, bool paused) {
    if (!clock_.IsOpen(voice)) return;
    clock_.SetPaused(voice, paused);
    if (voice >= device_->allocated) return;
    if (paused) {
        Mix_Pause(voice);
    } else {
        Mix_Resume(voice);
    }
}

void SdlMixerAudioBackend::SetVolume(int voice, float volume) {
    if (!clock_.IsOpen(voice)) return;
    // Remembered for Advance, which sets it again when it restarts a channel.
    device_->State(voice).volume = volume;
    if (voice < device_->allocated) Mix_Volume(voice, MixVolume(volume));
}

// The channel is left as it is until Advance sees the difference.
void SdlMixerAudioBackend::SetLoop(int voice, bool loop) { clock_.SetLoop(voice, loop); }

void SdlMixerAudioBackend::Advance(double realSeconds) {
    // The clock moves first, so the checks below use this frame's state.
    clock_.Advance(realSeconds);
    for (int voice = 0; voice < clock_.Capacity() && voice < device_->allocated; ++voice) {
        if (!clock_.IsOpen(voice)) continue;
        auto& state = device_->State(voice);
        if (!state.chunk) continue;
        const bool sounding = Mix_Playing(voice) != 0;
        // The clock reports a paused voice as not playing, so the second test keeps its chunk for
        // when it resumes. A one-shot still sounding here is left to finish its last moments.
        if (!clock_.IsPlaying(voice) && !clock_.IsPaused(voice)) {
            // A one-shot's channel ends by itself; a looping channel whose source stopped
            // looping has to be ended when the clock says the run is over.
            if (state.channelLoops && sounding) Mix_HaltChannel(voice);
            state.chunk = nullptr;
        } else if (clock_.IsPlaying(voice) && clock_.IsLooping(voice) && !sounding) {
            // A one-shot turned into a loop while it played: keep it sounding.
            Mix_Volume(voice, MixVolume(state.volume));
            // A failed restart changes nothing, so the next frame tries again.
            if (Mix_PlayChannel(voice, state.chunk, -1) >= 0) state.channelLoops = true;
        }
    }
}

void SdlMixerAudioBackend::SetMasterMute(bool muted) { Mix_MasterVolume(muted ? 0 : MIX_MAX_VOLUME); }

void SdlMixerAudioBackend::Prepare(std::vector<std::shared_ptr<const AudioClip>> clips) {
    // The thread shares ownership of the clips, so they live while it works. A stop request is
    // checked between clips, so closing the backend waits at most for the one being rendered.
    warmers_.emplace_back([clips = std::move(clips)](std::stop_token stop) {
        for (const auto& clip : clips) {
            if (stop.stop_requested()) return;
            if (clip) clip->Samples();
        }
    });
}

}  // namespace rg::platform
