/*
 * Checks how SoundManager handles its three saved settings, the music fades and vibration.
 * SetToggle changes the manager's field and the saved value together, while a value written
 * straight to GamePrefs takes effect at the next InitSound, so tests that save by hand call
 * InitSound afterwards. Music is observed through the volume and playback state of its one source
 * while Step runs the fade. Vibration is observed through the pulses that the recording device
 * collects.
 */
#include "SoundTestSupport.h"

#include "core/GamePrefs.h"

#include "platform/tween/TweenManager.h"

#include <cmath>

namespace rg::testing {
namespace {

using Fx = SingleSoundFx;
using Toggle = SoundToggleType;

// The default of -1 tells a setting that was not saved from one saved as 0 or 1.
int Saved(Toggle type) { return GamePrefs::GetInt(SoundToggleKey(type), -1); }

// ---- the three settings ----

TEST_F(SoundTest, InitSoundReadsTheSavedSettingsDefaultingToOn) {
    // 7 is neither on nor off, so finding 1 afterwards proves that InitSound wrote the fields.
    sound->bgMusicValue = sound->soundFxValue = sound->vibrateValue = 7;
    sound->InitSound(false);
    EXPECT_EQ(sound->bgMusicValue, 1);
    EXPECT_EQ(sound->soundFxValue, 1);
    EXPECT_EQ(sound->vibrateValue, 1);
    EXPECT_TRUE(sound->SoundFxTurnOn());

    // The keys are spelled out here instead of taken from SoundToggleKey, so renaming a key, which
    // would lose players' saved choices, fails this test.
    GamePrefs::SetInt("BgMusicValue", 0);
    GamePrefs::SetInt("SoundFxValue", 0);
    GamePrefs::SetInt("VibrateValue", 0);
    sound->InitSound(false);
    EXPECT_EQ(sound->bgMusicValue, 0);
    EXPECT_EQ(sound->soundFxValue, 0);
    EXPECT_EQ(sound->vibrateValue, 0);
    EXPECT_FALSE(sound->SoundFxTurnOn());
}

TEST_F(SoundTest, SetToggleAppliesAndSavesEachSetting) {
    struct Case {
        Toggle type;
        // A pointer to member lets one loop check each toggle against its own field and catch two
        // settings that were swapped.
        int SoundManager::*field;
    };
    for (auto [type, field] : {Case{Toggle::BgMusicValue, &SoundManager::bgMusicValue},
                               Case{Toggle::SoundFxValue, &SoundManager::soundFxValue},
                               Case{Toggle::VibrateValue, &SoundManager::vibrateValue}}) {
        // Ending on 1 leaves each setting on when the loop moves to the next.
        for (int value : {0, 1}) {
            sound->SetToggle(type, value);
            EXPECT_EQ(sound->*field, value) << SoundToggleKey(type);
            EXPECT_EQ(Saved(type), value) << SoundToggleKey(type);
        }
    }
    sound->SetToggle(static_cast<Toggle>(7), 0);
    EXPECT_TRUE(log->Contains("SoundManager.SetToggle: 7 is not a sound setting"));
}

TEST_F(SoundTest, WithEffectsSavedOffNothingPlaysAndNothingIsLogged) {
    GamePrefs::SetInt("SoundFxValue", 0);
    sound->InitSound(false);
    log->Clear();
    sound->PlayButtonSound();
    sound->PlaySingleSoundFx(Fx::Win, true);
    // 99 lies outside the table, yet no error is logged: the off switch is tested before the
    // record is looked up.
    sound->PlaySingleSoundFx(static_cast<Fx>(99), false);
    EXPECT_EQ(sound->PlayAndReturnSingleSoundFx(Fx::Lose, false), nullptr);
    sound->PlayTwoSingleSoundFx(Fx::Warning, Fx::AppearBoss, false);
    // Long enough for the second effect, due after the 0.3 s Warning clip, to show up if it had
    // been scheduled.
    Step(1.0);
    EXPECT_TRUE(log->Lines().empty());
    EXPECT_TRUE(pad.pulses.empty());
    for (const auto& source : sound->pools) EXPECT_FALSE(source->gameObject().activeSelf());
}

TEST_F(SoundTest, TheSwitchsOwnClickIsSilentTurningEffectsOnAndHeardTurningThemOff) {
    // The settings switch plays Tap, then applies the change.
    sound->SetToggle(Toggle::SoundFxValue, 0);
    // Effects are still off when this click is requested, so it is silent. The click at the second
    // switch comes while they are on, which makes one Tap in total.
    sound->PlayButtonSound();
    sound->SetToggle(Toggle::SoundFxValue, 1);
    EXPECT_EQ(Plays(Fx::Tap), 0);
    sound->PlayButtonSound();
    sound->SetToggle(Toggle::SoundFxValue, 0);
    EXPECT_EQ(Plays(Fx::Tap), 1);
    EXPECT_EQ(Saved(Toggle::SoundFxValue), 0);
}

// ---- music ----

TEST_F(SoundTest, InitSoundFadesTheMusicInOnlyWhenAskedAndMusicIsOn) {
    sound->InitSound(false);
    EXPECT_FALSE(Music().isPlaying());

    GamePrefs::SetInt("BgMusicValue", 0);
    sound->InitSound(true);
    // The fade lasts 0.5 s, so 0.6 s would reveal one that had been started by mistake.
    Step(0.6);
    EXPECT_FALSE(Music().isPlaying());

    GamePrefs::SetInt("BgMusicValue", 1);
    sound->InitSound(true);
    EXPECT_TRUE(Music().isPlaying());
    EXPECT_TRUE(Music().loop);
    Step(0.25);
    // In-circ: slow at first.
    EXPECT_NEAR(Music().volume, 1 - std::sqrt(0.75f), 0.03f);
    Step(0.3);
    EXPECT_EQ(Music().volume, 1.0f);
}

TEST_F(SoundTest, TurningMusicOffFadesItToSilenceAndStopsIt) {
    sound->InitSound(true);
    Step(0.6);
    sound->SetToggle(Toggle::BgMusicValue, 0);
    EXPECT_EQ(Saved(Toggle::BgMusicValue), 0);
    Step(0.25);
    // The library's default ease (out-quad): quick at first.
    EXPECT_NEAR(Music().volume, 0.25f, 0.03f);
    EXPECT_TRUE(Music().isPlaying());
    Step(0.3);
    EXPECT_EQ(Music().volume, 0.0f);
    EXPECT_FALSE(Music().isPlaying());

    // On again after it stopped: the track starts over.
    sound->SetToggle(Toggle::BgMusicValue, 1);
    EXPECT_TRUE(Music().isPlaying());
    EXPECT_EQ(Music().playbackTime(), 0.0f);
    Step(0.6);
    EXPECT_EQ(Music().volume, 1.0f);
}

TEST_F(SoundTest, AFadeOutReplacedMidwayFadesBackUpWithoutARestart) {
    sound->InitSound(true);
    Step(0.6);
    sound->SetToggle(Toggle::BgMusicValue, 0);
    Step(0.25);
    const float volume = Music().volume;
    const float position = Music().playbackTime();
    // These two guards make sure the fade is really midway. At either end, a fade that restarted
    // from silence or full volume could pass unnoticed.
    ASSERT_GT(volume, 0.1f);
    ASSERT_LT(volume, 0.9f);

    sound->SetToggle(Toggle::BgMusicValue, 1);
    platform::testing::StepFrames(scene, 1);
    EXPECT_EQ(scene.tweens().ActiveCount(), 1) << "the fade-in replaces the fade-out";
    // From the current volume, and the track goes on where it was.
    EXPECT_NEAR(Music().volume, volume, 0.01f);
    EXPECT_GT(Music().playbackTime(), position);
    Step(0.6);
    EXPECT_EQ(Music().volume, 1.0f);
    // Runs well past the moment when the replaced fade-out would have ended and stopped the track.
    Step(1.0);
    EXPECT_TRUE(Music().isPlaying()) << "the replaced fade-out must not stop the music";
}

TEST_F(SoundTest, MusicFadesRunOnRealTimeWhileTheGameIsFrozen) {
    scene.time().SetTimeScale(0);
    sound->InitSound(true);
    // No game time passes, so a fade tied to it would still be at its starting volume here.
    Step(0.6);
    EXPECT_EQ(Music().volume, 1.0f);
    sound->FadeOutAllBgMusic();
    Step(0.6);
    EXPECT_FALSE(Music().isPlaying());
}

TEST_F(SoundTest, TheMusicPlaysOnTheHomeScreenOnly) {
    sound->InitSound(true);
    Step(0.6);
    sound->ChangeHomeToInGame();
    Step(0.6);
    EXPECT_FALSE(Music().isPlaying());
    sound->ChangeInGameToHome();
    Step(0.6);
    EXPECT_TRUE(Music().isPlaying());
    EXPECT_EQ(Music().volume, 1.0f);

    // With music off neither switch touches it.
    sound->SetToggle(Toggle::BgMusicValue, 0);
    // Lets the fade-out finish first, so that music heard after the next call could come just from
    // that call.
    Step(0.6);
    sound->ChangeInGameToHome();
    Step(0.6);
    EXPECT_FALSE(Music().isPlaying());
}

// ---- vibration ----

TEST_F(SoundTest, VibrationPulsesWhenOn) {
    sound->Vibrate();
    sound->Vibrate(40L);
    sound->PlaySingleSoundFx(Fx::Tap, true);
    sound->PlaySingleSoundFx(Fx::Tap, false);
    Limit(Fx::TrainTakeDamage, 1.0f);
    sound->PlaySingleSoundFx(Fx::TrainTakeDamage, true);
    sound->PlaySingleSoundFx(Fx::TrainTakeDamage, true);  // refused: no pulse either
    // Four pulses: two direct calls, the Tap that asked for one and the accepted TrainTakeDamage.
    // It is an ASSERT because the lines below index the list.
    ASSERT_EQ(pad.pulses.size(), 4u);
    EXPECT_EQ(pad.pulses[0].milliseconds, 15u);
    EXPECT_EQ(pad.pulses[1].milliseconds, 40u);
    EXPECT_EQ(pad.pulses[2].milliseconds, 15u);
    EXPECT_EQ(pad.pulses[3].milliseconds, 15u);
}

TEST_F(SoundTest, VibrateByTurnGivesEvenlySpacedShortPulses) {
    sound->VibrateByTurn(10, 1.0f);
    // The spacing is 1.0 / 10 = 0.1 s with the first pulse at once, so the last comes at 0.9 s.
    // Stepping to 1.2 s would expose an eleventh at 1.0 s.
    Step(1.2);
    ASSERT_EQ(pad.pulses.size(), 10u);
    for (std::size_t i = 0; i < pad.pulses.size(); ++i) {
        EXPECT_EQ(pad.pulses[i].milliseconds, 15u);
        EXPECT_NEAR(pad.pulses[i].gameTime, 0.1 * static_cast<double>(i), 1.5 / 120) << "pulse " << i;
    }
}

TEST_F(SoundTest, VibrationOffSilencesEveryPulseButNotTheSound) {
    sound->SetToggle(Toggle::VibrateValue, 0);
    EXPECT_EQ(Saved(Toggle::VibrateValue), 0);
    sound->Vibrate();
    sound->Vibrate(100L);
    sound->VibrateByTurn(3, 0.3f);
    sound->PlaySingleSoundFx(Fx::Tap, true);
    // Covers the whole 0.3 s series, so a delayed pulse would be caught as well as an immediate
    // one.
    Step(0.5);
    EXPECT_TRUE(pad.pulses.empty());
    EXPECT_EQ(Plays(Fx::Tap), 1);
}

TEST_F(SoundTest, BadVibrationRequestsAreReported) {
    sound->Vibrate(-5L);
    sound->VibrateByTurn(0, 1.0f);
    sound->VibrateByTurn(3, -1.0f);
    // Gives a wrongly accepted series time to pulse before the list is checked.
    Step(0.5);
    EXPECT_TRUE(pad.pulses.empty());
    EXPECT_TRUE(log->Contains("SoundManager.Vibrate: -5 ms is not a pulse length; no vibration"));
    EXPECT_TRUE(log->Contains("SoundManager.VibrateByTurn: 0 pulses over 1 s cannot be spread"));
    EXPECT_TRUE(log->Contains("SoundManager.VibrateByTurn: 3 pulses over -1 s cannot be spread"));
}

}  // namespace
}  // namespace rg::testing
