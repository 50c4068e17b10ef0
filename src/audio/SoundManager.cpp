/*
 * Plays sound effects through a set of reusable audio sources, fades one music track in and out,
 * and sends vibration pulses. Create builds the manager with its sources, Awake registers it as
 * the shared instance, and InitSound loads the saved settings that later calls test. Requests for
 * an effect end in Play, which checks whether the sound may start, sets up a source and records
 * the start time in the effect's own record. Both music fades share one tween id, so a new fade
 * replaces the running one.
 */
#include "audio/SoundManager.h"

#include "core/GamePrefs.h"
#include "core/ListExtension.h"
#include "core/TweenID.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/Vibration.h"
#include "platform/tween/TweenManager.h"

#include <fmt/format.h>

#include <cmath>

namespace rg {

using platform::AudioSource;
using platform::Log;
using platform::Ref;

namespace {

// Formats into a fixed buffer: a play in battle allocates nothing for its log line.
void LogPlay(const platform::AudioClip& clip) {
    char line[96];
    const auto written = fmt::format_to_n(line, sizeof line, "Play sound {}", clip.Name());
    // The formatter reports the length the full text would have had, not what fitted, so it is cut
    // to the buffer. "Play sound " takes 11 of the 96 characters, which leaves 85 for the clip's
    // name.
    const std::size_t size = written.size < sizeof line ? written.size : sizeof line;
    Log::Trace(std::string_view(line, size));
}

}  // namespace

// Null before a manager has registered in Awake and again after that manager is destroyed.
SoundManager* SoundManager::Instance() { return instance_.Get(); }

platform::Prefab<AudioSource> SoundManager::SoundFxTemplate() {
    return platform::Prefab<AudioSource>(
        "SoundFx", [](platform::Scene& scene, platform::Transform* parent) -> AudioSource& {
            return scene.CreateObject("SoundFx", parent).AddComponent<AudioSource>();
        });
}

// Moves the clips and records out of `data`; the synthesis recipes in it are not kept.
SoundManager& SoundManager::Create(platform::Scene& scene, SoundData data, platform::Transform* parent) {
    platform::Scene::Assembly assembly(scene);
    platform::GameObject& root = scene.CreateObject("SoundManager", parent);
    SoundManager& manager = root.AddComponent<SoundManager>();

    AudioSource& music = scene.CreateObject("BgMusic", &root.transform()).AddComponent<AudioSource>();
    music.clip = std::move(data.bgMusic);
    music.loop = true;
    music.volume = 0;  // the first fade-in brings it up
    manager.bgMusic = music;

    manager.singleSounds = std::move(data.singleSounds);
    manager.templateObj = SoundFxTemplate();
    // Room for twice the prefilled number, so the list can grow that far without reallocating.
    manager.pools.reserve(kPrefilledSources * 2);
    for (int i = 0; i < kPrefilledSources; ++i) {
        AudioSource& source = manager.templateObj.Instantiate(scene, &root.transform());
        // Prefilled sources wait switched off; Play switches one on when it uses it.
        source.gameObject().SetActive(false);
        manager.pools.emplace_back(source);
    }
    return manager;
}

// The first manager to awake keeps the role. A second one only logs a warning and stays
// unregistered, so Instance() goes on returning the first.
void SoundManager::Awake() {
    if (SoundManager* other = instance_.Get(); other && other != this) {
        Log::Warningf("SoundManager: '{}' is a second sound manager; '{}' stays the one in use", gameObject().Name(),
                      other->gameObject().Name());
        return;
    }
    instance_ = this;
}

void SoundManager::OnDestroy() {
    // Only the registered manager clears the reference; destroying a second one leaves the first
    // in use.
    if (instance_.Is(this)) instance_.Reset();
}

// With isPlayBgSound false this only loads the settings and leaves the music as it is.
void SoundManager::InitSound(bool isPlayBgSound) {
    bgMusicValue = GamePrefs::GetInt(SoundToggleKey(SoundToggleType::BgMusicValue), kSoundToggleDefault);
    soundFxValue = GamePrefs::GetInt(SoundToggleKey(SoundToggleType::SoundFxValue), kSoundToggleDefault);
    vibrateValue = GamePrefs::GetInt(SoundToggleKey(SoundToggleType::VibrateValue), kSoundToggleDefault);
    if (isPlayBgSound && bgMusicValue != 0) FadeInBgMusic();
}

void SoundManager::SetToggle(SoundToggleType soundToggleType, int val) {
    switch (soundToggleType) {
        case SoundToggleType::VibrateValue: vibrateValue = val; break;
        case SoundToggleType::SoundFxValue: soundFxValue = val; break;
        case SoundToggleType::BgMusicValue:
            bgMusicValue = val;
            TurnOnOffBgMusic();
            break;
        default:
            Log::Errorf("SoundManager.SetToggle: {} is not a sound setting (0 music, 1 effects, 2 vibration); "
                        "nothing changed",
                        static_cast<int>(soundToggleType));
            // Leaves before the save below, so an unknown setting writes nothing to the
            // preferences.
            return;
    }
    GamePrefs::SetInt(SoundToggleKey(soundToggleType), val);
}

void SoundManager::TurnOnOffBgMusic() {
    if (bgMusicValue == 1) {
        FadeInBgMusic();
    } else {
        FadeOutBgMusic();
    }
}

void SoundManager::PlayButtonSound() { PlaySingleSoundFx(SingleSoundFx::Tap, false); }

// Uses the effect's value as the table index, and logs an error and returns null when the table
// has no such record. The pointer leads into singleSounds, so it must not be kept across a change
// to that list's size.
SingleSound* SoundManager::Record(SingleSoundFx fx) {
    const int index = static_cast<int>(fx);
    if (index < 0 || index >= static_cast<int>(singleSounds.size())) {
        Log::Errorf("SoundManager: no sound record for effect {} ({}); the table holds {} records", index,
                    SingleSoundFxName(fx), singleSounds.size());
        return nullptr;
    }
    return &singleSounds[static_cast<std::size_t>(index)];
}

void SoundManager::PlaySingleSoundFx(SingleSoundFx singleSoundFx, bool isVibrate) {
    PlayAndReturnSingleSoundFx(singleSoundFx, isVibrate);
}

// For a record held outside the table. It is taken by reference because Play writes the start time
// into it; passing a fresh copy each time would lose the gap between starts.
void SoundManager::PlaySingleSoundFx(SingleSound& singleSound, bool isVibrate) { Play(singleSound, isVibrate); }

AudioSource* SoundManager::PlayAndReturnSingleSoundFx(SingleSoundFx singleSoundFx, bool isVibrate) {
    // Tested before the lookup, so with effects switched off a missing record logs nothing. Play
    // tests it again for callers that bring their own record.
    if (soundFxValue != 1) return nullptr;
    SingleSound* entry = Record(singleSoundFx);
    return entry ? Play(*entry, isVibrate) : nullptr;
}

// Returns the source that was started, or null when nothing plays: effects off, manager inactive,
// gap not over, no clip, or no source to be had. The source is reused for other sounds, so callers
// should not hold on to it past this one.
AudioSource* SoundManager::Play(SingleSound& entry, bool isVibrate) {
    if (soundFxValue != 1) return nullptr;
    // A hidden manager could neither sound its sources nor take them back.
    if (!isActiveAndEnabled()) return nullptr;
    const double now = time().GameTime();
    if (!entry.CanPlay(now)) return nullptr;
    if (!entry.clip) {
        Log::Errorf("SoundManager: the record of {} has no clip; nothing plays", SingleSoundFxName(entry.type));
        return nullptr;
    }
    AudioSource* source = GetObjPossible();
    if (!source) return nullptr;
    source->clip = entry.clip;
    // A caller of PlayAndReturnSingleSoundFx may have changed the source it was given.
    source->volume = 1;
    source->pitch = 1;
    source->loop = false;
    source->mute = false;
    // Comes before Play because a waiting source's object is switched off.
    source->gameObject().SetActive(true);
    // Stamped only once a source is secured, so a refused request does not lengthen the gap. With
    // a gap of 0.08 s and a start at 10.00, a request at 10.05 is refused and one at 10.08 plays.
    entry.SetLastPlayTime(now);
    source->Play();
    // The clip's own length is the right time to wait at the pitch of 1 set above.
    StartRoutine(DelayDeactive(*source, entry.clip->Length()));
    LogPlay(*entry.clip);
    if (isVibrate) Vibrate();
    return source;
}

// Queues the second effect for when the first one's clip would end, even if the first was refused
// or effects are off. Neither of the two vibrates, whatever the caller passes.
void SoundManager::PlayTwoSingleSoundFx(SingleSoundFx singleSoundFx1, SingleSoundFx singleSoundFx2,
                                        bool /*isVibrate*/) {
    PlaySingleSoundFx(singleSoundFx1, false);
    const SingleSound* first = Record(singleSoundFx1);
    // The clip's exact length: as a float it would come out a frame late.
    const double gap = first && first->clip ? first->clip->LengthSeconds() : ListExtension::GetDuration(nullptr, 0);
    if (isActiveAndEnabled()) StartRoutine(PlayAfter(gap, singleSoundFx2));
}

// Goes through the normal entry point after the wait, so the effects setting and the second
// effect's gap are judged at that later moment.
platform::Routine SoundManager::PlayAfter(double seconds, SingleSoundFx fx) {
    co_await platform::Wait(seconds);
    PlaySingleSoundFx(fx, false);
}

void SoundManager::Vibrate() {
    if (vibrateValue == 1) platform::Vibration::Vibrate(kVibrateMilliseconds);
}

void SoundManager::Vibrate(long milliseconds) {
    if (milliseconds <= 0) {
        Log::Warningf("SoundManager.Vibrate: {} ms is not a pulse length; no vibration", milliseconds);
        return;
    }
    if (vibrateValue == 1) platform::Vibration::Vibrate(milliseconds);
}

void SoundManager::VibrateByTurn(int counter, float allDuration) {
    // Refusing counts below 1 here also protects the division in VibrateTurns, and the finite
    // check keeps out NaN, which would pass the comparison with 0.
    if (counter < 1 || !std::isfinite(allDuration) || allDuration < 0) {
        Log::Warningf("SoundManager.VibrateByTurn: {} pulses over {} s cannot be spread (at least 1 pulse over 0 s or "
                      "more); no vibration",
                      counter, allDuration);
        return;
    }
    if (vibrateValue != 1 || !isActiveAndEnabled()) return;
    StartRoutine(VibrateTurns(counter, allDuration));
}

platform::Routine SoundManager::VibrateTurns(int counter, float allDuration) {
    if (vibrateValue != 1) co_return;
    // In double, so ten pulses over 1 s are 0.1 s apart on the frame clock, not a frame more.
    const double duration = static_cast<double>(allDuration) / counter;
    // The first pulse comes at once and a wait follows each one: 4 pulses over 1 s fall at 0,
    // 0.25, 0.5 and 0.75 s, and the routine ends at 1 s.
    for (int i = 0; i < counter; ++i) {
        platform::Vibration::Vibrate(kVibrateMilliseconds);
        co_await platform::Wait(duration);
    }
}

void SoundManager::ChangeHomeToInGame() {
    if (MusicOn()) FadeOutBgMusic();
}

void SoundManager::ChangeInGameToHome() {
    if (MusicOn()) FadeInBgMusic();
}

void SoundManager::FadeInBgMusic() {
    platform::TweenManager& tweens = scene().tweens();
    // A fade-out still running would go on pulling the volume down and stop the source on
    // completion, so it is ended before the new fade begins.
    tweens.Kill(TweenID::BgMusicVolume);
    AudioSource* music = bgMusic.Get();
    if (!music) {
        Log::Warning("SoundManager: no music source; the music cannot fade in");
        return;
    }
    // Music that is still sounding, as in the middle of a fade-out, carries on from where it is
    // and is not started again.
    if (!music->isPlaying()) music->Play();
    // The tween's callbacks hold a checked reference and test it on each call, so they do nothing
    // once the source is gone.
    Ref<AudioSource> ref(music);
    tweens
        .To(music, [ref] { return ref ? ref->volume : 0.0f; },
            [ref](float volume) {
                if (AudioSource* m = ref.Get()) m->volume = volume;
            },
            1.0f, kMusicFadeSeconds)
        .SetEase(platform::Ease::InCirc)
        .SetUpdate(true)
        .SetId(TweenID::BgMusicVolume);
}

// Lowers the volume to 0 and stops the source only when the fade completes, so the track stays
// audible on the way down. If a fade-in replaces this tween first, the music keeps playing.
void SoundManager::FadeOutBgMusic() {
    platform::TweenManager& tweens = scene().tweens();
    tweens.Kill(TweenID::BgMusicVolume);
    AudioSource* music = bgMusic.Get();
    if (!music) {
        Log::Warning("SoundManager: no music source; the music cannot fade out");
        return;
    }
    Ref<AudioSource> ref(music);
    tweens
        .To(music, [ref] { return ref ? ref->volume : 0.0f; },
            [ref](float volume) {
                if (AudioSource* m = ref.Get()) m->volume = volume;
            },
            0.0f, kMusicFadeSeconds)
        .SetUpdate(true)
        .SetId(TweenID::BgMusicVolume)
        .OnComplete([ref] {
            if (AudioSource* m = ref.Get()) m->Stop();
        });
}

}  // namespace rg
