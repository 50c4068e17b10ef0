#pragma once
// Plays the music and every sound effect of the game, drives the vibration and holds the
// player's three sound settings (music, effects, vibration; each saved, default on). Effects are
// looked up by SingleSoundFx in the table of records (record v is effect v); each plays on an
// audio source taken from the manager's pool, so effects overlap freely, and the source goes back
// to the pool after its clip's length of game time. Clips come synthesised from SoundData, so a
// play with a free source makes no source and no clip. Music fades run on real time under the
// tween id "BgMusicVolume", so they also run while the game is frozen; a new fade replaces the
// running one from the current volume.
//
// Every effect that starts logs the trace line "Play sound <clip name>" (table clips are named
// after their effect, "Play sound Tap"); refused plays (effects off, rate limit) log nothing.
// Tests and tools count plays by these lines.
//
//   SoundManager& sound = SoundManager::Create(scene, std::move(*soundData));
//   SoundManager::Instance()->PlaySingleSoundFx(SingleSoundFx::TrainGunShoot, false);

#include "audio/SingleSound.h"
#include "audio/SingleSoundFx.h"
#include "audio/SoundData.h"
#include "audio/SoundToggleType.h"
#include "pools/GenericObjectActivePooling.h"

#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/audio/AudioSource.h"

#include <vector>

namespace rg {

class SoundManager : public GenericObjectActivePooling<platform::AudioSource> {
public:
    static constexpr float kMusicFadeSeconds = 0.5f;
    static constexpr long kVibrateMilliseconds = 15;
    // Sources the built manager starts with, so the first busy seconds of a battle make none.
    static constexpr int kPrefilledSources = 8;

    // The scene's sound manager, set when its component awakes; null when there is none.
    static SoundManager* Instance();

    // Builds the manager's objects: "SoundManager" with a looping "BgMusic" source (silent until
    // it fades in), the effect table and clips of `data`, and kPrefilledSources free effect
    // sources. Returns the awoken manager.
    static SoundManager& Create(platform::Scene& scene, SoundData data, platform::Transform* parent = nullptr);
    // The effect source template: an object "SoundFx" holding an AudioSource.
    static platform::Prefab<platform::AudioSource> SoundFxTemplate();

    // Designer data.
    platform::Ref<platform::AudioSource> bgMusic;
    std::vector<SingleSound> singleSounds;

    // 1 on, 0 off. Until InitSound reads the saved values, whatever the scene set.
    int bgMusicValue = 1;
    int soundFxValue = 1;
    int vibrateValue = 1;

    // Reads the three saved settings (default 1); fades the music in when `isPlayBgSound` and
    // music is not off.
    void InitSound(bool isPlayBgSound);
    // Applies one setting and saves it under the type's name.
    void SetToggle(SoundToggleType soundToggleType, int val);
    // Fades the music in when it is on, else out.
    void TurnOnOffBgMusic();
    void PlayButtonSound();
    bool SoundFxTurnOn() const { return soundFxValue == 1; }

    // Plays an effect of the table, unless effects are off or its record's gap has not passed.
    void PlaySingleSoundFx(SingleSoundFx singleSoundFx, bool isVibrate = false);
    // Plays a record held by the caller (its last play time is kept in the caller's record).
    void PlaySingleSoundFx(SingleSound& singleSound, bool isVibrate = false);
    // As PlaySingleSoundFx; the source used, or null when nothing was played.
    platform::AudioSource* PlayAndReturnSingleSoundFx(SingleSoundFx singleSoundFx, bool isVibrate = false);
    // Plays the first effect, then the second once the first clip's length of game time has
    // passed (even when the first was refused). `isVibrate` is not used.
    void PlayTwoSingleSoundFx(SingleSoundFx singleSoundFx1, SingleSoundFx singleSoundFx2, bool isVibrate = false);

    // Pulses of the engine's vibration, when vibration is on.
    void Vibrate();
    void Vibrate(long milliseconds);
    // `counter` pulses of 15 ms spread over `allDuration` seconds of game time.
    void VibrateByTurn(int counter, float allDuration);

    // The music plays on the home screen only.
    void ChangeHomeToInGame();
    void ChangeInGameToHome();
    void FadeInBgMusic();
    void FadeInAllBgMusic() { FadeInBgMusic(); }
    void FadeOutBgMusic();
    void FadeOutAllBgMusic() { FadeOutBgMusic(); }

    void Awake() override;
    void OnDestroy() override;

private:
    SingleSound* Record(SingleSoundFx fx);
    platform::AudioSource* Play(SingleSound& entry, bool isVibrate);
    platform::Routine PlayAfter(double seconds, SingleSoundFx fx);
    platform::Routine VibrateTurns(int counter, float allDuration);
    bool MusicOn() const { return bgMusicValue == 1; }

    inline static platform::Ref<SoundManager> instance_;
};

}  // namespace rg
