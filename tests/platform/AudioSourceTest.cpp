/*
 * Checks that audio sources play, pause, loop and end by the time of the scene's frames, and that
 * the audio system passes their orders to a backend through numbered voices. The tests of a source
 * step a scene over a silent backend, while those of the voices use a recording one that can be
 * asked what reached it. The scene needs its audio system before a source can play. The last two
 * tests leave the scene out and drive the SDL mixer backend directly, moving its time with
 * Advance, and are skipped where it cannot open.
 */
#include "SceneTestSupport.h"

#include "platform/Log.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/SdlMixerAudioBackend.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/audio/VoiceClock.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>

namespace rg::platform {
namespace {

using testing::StepFrames;
using testing::StepSeconds;

// Makes a clip from synthesis settings in which only the length is set, as the length is what the
// timing tests depend on; no sound file is needed.
std::shared_ptr<const AudioClip> ClipOf(float seconds) {
    SynthParams p;
    p.length = seconds;
    return AudioClip::Synthesize("Clip", p);
}

// A backend that keeps time like the real ones and remembers what it was told.
class RecordingBackend final : public AudioBackend {
public:
    // The last volume given for each voice, by Play or by SetVolume. Reading a voice that was
    // never given one yields 0, as map's operator[] does.
    std::map<int, float> volumes;
    bool masterMuted = false;
    int plays = 0;

    std::string_view Name() const override { return "recording"; }
    int OpenVoice() override { return clock.Open(); }
    void CloseVoice(int voice) override { clock.Close(voice); }
    void Play(int voice, const VoicePlay& play) override {
        ++plays;
        volumes[voice] = play.volume;
        // Length, pitch and loop all go to the clock, since together they decide when the voice
        // ends.
        clock.Start(voice, play.clip->LengthSeconds(), play.pitch, play.loop);
    }
    void Stop(int voice) override { clock.Stop(voice); }
    void SetPaused(int voice, bool paused) override { clock.SetPaused(voice, paused); }
    void SetVolume(int voice, float volume) override { volumes[voice] = volume; }
    void SetLoop(int voice, bool loop) override { clock.SetLoop(voice, loop); }
    bool IsPlaying(int voice) const override { return clock.IsPlaying(voice); }
    double Position(int voice) const override { return clock.Position(voice); }
    // The only way time passes here, so nothing ends unless someone advances the backend.
    void Advance(double seconds) override { clock.Advance(seconds); }
    void SetMasterMute(bool muted) override { masterMuted = muted; }

    // Public, so that a test can ask about a voice by its number rather than through a source.
    VoiceClock clock;
};

class AudioSourceTest : public ::testing::Test {
protected:
    // The name matters to the tests that look for it in log messages. The source is returned with
    // its clip set but not started.
    AudioSource& MakeSource(float seconds, std::string name = "Speaker") {
        auto& source = scene.CreateObject(std::move(name)).AddComponent<AudioSource>();
        source.clip = ClipOf(seconds);
        return source;
    }

    Scene scene;
    // Declared after the scene, so it is destroyed first, while the scene it refers to still
    // exists.
    AudioSystem audio{scene, std::make_unique<SilentAudioBackend>()};
};

TEST_F(AudioSourceTest, AOneShotPlaysForExactlyItsClipsLength) {
    AudioSource& source = MakeSource(0.5f);
    source.Play();
    EXPECT_TRUE(source.isPlaying());
    StepFrames(scene, 59);  // 1/120 s frames: just short of 0.5 s
    EXPECT_TRUE(source.isPlaying());
    EXPECT_NEAR(source.playbackTime(), 59.0 / 120, 1e-6);
    // The 60th frame brings the time to exactly 0.5 s, which already counts as the end; the
    // playback time then goes back to 0.
    StepFrames(scene, 1);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(source.playbackTime(), 0.0f);
}

TEST_F(AudioSourceTest, PlaysOnRealTimeWhateverTheTimeScale) {
    AudioSource& source = MakeSource(0.25f);
    // Scale 0 stops game time altogether, yet the clip must still run out after 0.2 + 0.05 s of
    // real time.
    scene.time().SetTimeScale(0);
    source.Play();
    StepSeconds(scene, 0.2);
    EXPECT_TRUE(source.isPlaying());
    StepSeconds(scene, 0.05);
    EXPECT_FALSE(source.isPlaying());
}

// If the whole 5 s counted, the 0.3 s clip would be over after a single long frame.
TEST_F(AudioSourceTest, ATimedOutFrameCountsOnlyItsClampedTime) {
    AudioSource& source = MakeSource(0.3f);
    source.Play();
    scene.Frame(5.0);  // a stall: the frame counts 0.1 s
    EXPECT_TRUE(source.isPlaying());
    EXPECT_NEAR(source.playbackTime(), 0.1, 1e-6);
}

TEST_F(AudioSourceTest, PauseHoldsThePlaceAndUnPauseGoesOn) {
    AudioSource& source = MakeSource(0.5f);
    source.Play();
    StepSeconds(scene, 0.2);
    source.Pause();
    // A paused source is not playing, so isPaused() is what tells it apart from a stopped one.
    EXPECT_FALSE(source.isPlaying());
    EXPECT_TRUE(source.isPaused());
    // Twice the clip's length, none of which may count. After resuming at 0.2 s, 0.25 s more leads
    // to 0.45 s and the last 0.05 s to the end.
    StepSeconds(scene, 1);
    EXPECT_NEAR(source.playbackTime(), 0.2, 1e-6);
    source.UnPause();
    EXPECT_TRUE(source.isPlaying());
    StepSeconds(scene, 0.25);
    EXPECT_TRUE(source.isPlaying());
    StepSeconds(scene, 0.05);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, PlayAgainRestartsAndStopEndsAtOnce) {
    AudioSource& source = MakeSource(0.5f);
    source.Play();
    StepSeconds(scene, 0.4);
    source.Play();
    // Without the restart the clip would have ended, as 0.4 + 0.4 s is more than 0.5 s; with it,
    // only 0.4 s has run.
    StepSeconds(scene, 0.4);
    EXPECT_TRUE(source.isPlaying());
    source.Stop();
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, ALoopKeepsPlayingAndWrapsItsTime) {
    AudioSource& source = MakeSource(0.25f);
    source.loop = true;
    source.Play();
    // 0.6 s is two full runs of 0.25 s plus 0.1 s, and only that rest is reported as the playback
    // time.
    StepSeconds(scene, 0.6);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_NEAR(source.playbackTime(), 0.1, 1e-6);
    // No longer looping: it ends with the run it is in.
    source.loop = false;
    // The run in progress goes from 0.1 s to 0.2 s here and ends at 0.25 s with the next step.
    StepSeconds(scene, 0.1);
    EXPECT_TRUE(source.isPlaying());
    StepSeconds(scene, 0.05);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, PitchChangesHowLongAClipPlays) {
    AudioSource& source = MakeSource(0.5f);
    // At double pitch the 0.5 s clip lasts 0.5 / 2 = 0.25 s, which the two steps below reach.
    source.pitch = 2;
    source.Play();
    StepSeconds(scene, 0.24);
    EXPECT_TRUE(source.isPlaying());
    StepSeconds(scene, 0.01);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, DeactivatingTheObjectStopsTheSource) {
    AudioSource& source = MakeSource(1);
    // A loop does not end by itself, so only the deactivation can have stopped it. Activating the
    // object again does not resume it.
    source.loop = true;
    source.Play();
    source.gameObject().SetActive(false);
    EXPECT_FALSE(source.isPlaying());
    source.gameObject().SetActive(true);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, PlayOnAwakePlaysEachTimeTheSourceIsEnabled) {
    auto& go = scene.CreateObject("Music");
    // Inactive before the source is added, so that the clip and playOnAwake are set by the time it
    // is first enabled.
    go.SetActive(false);
    auto& source = go.AddComponent<AudioSource>();
    source.clip = ClipOf(0.1f);
    source.playOnAwake = true;
    go.SetActive(true);
    EXPECT_TRUE(source.isPlaying());
    // Lets the 0.1 s clip run out, so the playing seen after the next activation must come from a
    // new start.
    StepSeconds(scene, 0.2);
    go.SetActive(false);
    go.SetActive(true);
    EXPECT_TRUE(source.isPlaying());
}

TEST_F(AudioSourceTest, RefusedPlaysSayWhy) {
    ScopedLogCapture log;
    auto& silent = scene.CreateObject("NoClip").AddComponent<AudioSource>();
    silent.Play();
    // This one has a clip, so the inactive object is the only reason left to refuse it.
    AudioSource& off = MakeSource(0.5f, "Off");
    off.gameObject().SetActive(false);
    off.Play();
    EXPECT_FALSE(silent.isPlaying());
    EXPECT_FALSE(off.isPlaying());
    EXPECT_TRUE(log->Contains("AudioSource on 'NoClip': Play without a clip"));
    EXPECT_TRUE(log->Contains("AudioSource on 'Off': cannot play while the source is disabled or its object inactive"));
}

// Two plays but one warning: a source that is started again and again must not fill the log.
TEST(AudioSourceWithoutSystem, WarnsOnceAndPlaysNothing) {
    ScopedLogCapture log;
    Scene scene;
    auto& source = scene.CreateObject("Lonely").AddComponent<AudioSource>();
    source.clip = ClipOf(0.5f);
    source.Play();
    source.Play();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(log->Count("AudioSource on 'Lonely': the scene has no audio system; nothing plays"), 1);
}

TEST(AudioSystemVoices, EachSourceGetsItsOwnVoiceAndGivesItBack) {
    Scene scene;
    auto backend = std::make_unique<RecordingBackend>();
    // Taken before the pointer is moved into the system. The backend object itself stays where it
    // is, so the reference holds as long as the system does.
    RecordingBackend& record = *backend;
    AudioSystem audio(scene, std::move(backend));
    auto& a = scene.CreateObject("A").AddComponent<AudioSource>();
    auto& b = scene.CreateObject("B").AddComponent<AudioSource>();
    a.clip = b.clip = ClipOf(1);
    a.Play();
    b.Play();
    EXPECT_EQ(audio.VoiceCount(), 2);
    EXPECT_TRUE(a.isPlaying() && b.isPlaying());
    a.Stop();
    EXPECT_FALSE(a.isPlaying());
    EXPECT_TRUE(b.isPlaying());

    scene.Destroy(a.gameObject());
    // The voice count is read only after a frame has run since Destroy.
    StepFrames(scene, 1);
    EXPECT_EQ(audio.VoiceCount(), 1);
    // The freed voice is handed to the next source.
    auto& c = scene.CreateObject("C").AddComponent<AudioSource>();
    c.clip = ClipOf(1);
    c.Play();
    // A played first and had voice 0; finding it busy again shows that C was given the freed voice
    // and not a new one.
    EXPECT_TRUE(record.clock.IsPlaying(0));
}

TEST(AudioSystemVoices, VolumeAndMuteReachTheBackendAtTheEndOfTheFrame) {
    Scene scene;
    auto backend = std::make_unique<RecordingBackend>();
    RecordingBackend& record = *backend;
    AudioSystem audio(scene, std::move(backend));
    auto& music = scene.CreateObject("Music").AddComponent<AudioSource>();
    music.clip = ClipOf(5);
    music.volume = 0.25f;
    music.Play();
    // Play hands over the volume at once. Later changes to the field reach the backend only with
    // the next frame, as the unchanged value below shows.
    EXPECT_FLOAT_EQ(record.volumes[0], 0.25f);

    music.volume = 0.75f;
    EXPECT_FLOAT_EQ(record.volumes[0], 0.25f);
    StepFrames(scene, 1);
    EXPECT_FLOAT_EQ(record.volumes[0], 0.75f);
    music.mute = true;
    StepFrames(scene, 1);
    // Muting sends volume 0 and leaves the source's own volume and its progress alone, so it is
    // still playing.
    EXPECT_FLOAT_EQ(record.volumes[0], 0.0f);
    EXPECT_TRUE(music.isPlaying());

    // Unlike a source's own settings, the master mute reaches the backend without waiting for a
    // frame.
    audio.SetMasterMute(true);
    EXPECT_TRUE(record.masterMuted);
    EXPECT_TRUE(audio.MasterMute());
}

TEST(AudioSystemVoices, SourcesOutlivingTheSystemStopQuietly) {
    Scene scene;
    auto system = std::make_unique<AudioSystem>(scene, std::make_unique<SilentAudioBackend>());
    auto& source = scene.CreateObject("A").AddComponent<AudioSource>();
    source.clip = ClipOf(1);
    source.Play();
    // The system goes before its source, against the usual order. From here on the source has to
    // report that it is not playing and accept Stop without reaching for its old voice.
    system.reset();
    EXPECT_FALSE(source.isPlaying());
    source.Stop();
}

// On a machine without a sound card this exercises the fall-back to SDL's dummy driver.
TEST(SdlMixerBackend, PlaysOnChannelsWithTheSameTiming) {
    ScopedLogCapture log;
    std::string error;
    auto backend = SdlMixerAudioBackend::Open(error);
    if (!backend) GTEST_SKIP() << error;
    // The message is due only when the backend fell back by itself, not when the environment
    // variable has already chosen a driver.
    if (backend->DriverName() == "dummy" && !std::getenv("SDL_AUDIODRIVER")) {
        EXPECT_TRUE(log->Contains("mixing on SDL's dummy driver"));
    }
    EXPECT_TRUE(log->Contains("Audio: SDL2_mixer on the '" + backend->DriverName() + "' driver"));
    const int voice = backend->OpenVoice();
    EXPECT_LT(voice, backend->ChannelCount());
    auto clip = ClipOf(0.2f);
    backend->Play(voice, {clip, 0.1f, 1.0f, false});
    EXPECT_TRUE(backend->IsPlaying(voice));
    EXPECT_TRUE(backend->ChannelPlaying(voice));
    // Time moves only by the amounts passed in, not by waiting: 0.15 + 0.05 s adds up to the
    // clip's 0.2 s.
    backend->Advance(0.15);
    EXPECT_TRUE(backend->IsPlaying(voice));
    backend->Advance(0.05);
    EXPECT_FALSE(backend->IsPlaying(voice));

    backend->Play(voice, {clip, 0.1f, 1.5f, true});
    // Several times the clip's length, so only looping can keep the voice and its channel busy.
    backend->Advance(1);
    EXPECT_TRUE(backend->IsPlaying(voice));
    EXPECT_TRUE(backend->ChannelPlaying(voice));
    backend->Stop(voice);
    EXPECT_FALSE(backend->IsPlaying(voice));
    EXPECT_FALSE(backend->ChannelPlaying(voice));
    backend->CloseVoice(voice);
}

// Clips handed over ahead are rendered off the caller's thread; a play that comes before its
// clip is ready waits for it rather than playing nothing.
TEST(SdlMixerBackend, RendersPreparedClipsAndPlaysThemWhetherReadyOrNot) {
    ScopedLogCapture log;
    std::string error;
    auto backend = SdlMixerAudioBackend::Open(error);
    if (!backend) GTEST_SKIP() << error;
    std::vector<std::shared_ptr<const AudioClip>> clips;
    // Eight clips from 0.5 s to 1.2 s, played below right after they are handed over, so some may
    // still be waiting to be rendered.
    for (int i = 0; i < 8; ++i) clips.push_back(ClipOf(0.5f + 0.1f * static_cast<float>(i)));
    backend->Prepare(clips);
    const int voice = backend->OpenVoice();
    for (const auto& clip : clips) {
        backend->Play(voice, {clip, 0.1f, 1.0f, false});
        // Holds once Play has returned, whether the clip was ready beforehand or Play had to wait
        // for it.
        EXPECT_TRUE(clip->Rendered());
        EXPECT_TRUE(backend->ChannelPlaying(voice));
    }
    backend->CloseVoice(voice);
    // Closing with clips still queued stops the warm-up cleanly.
    std::vector<std::shared_ptr<const AudioClip>> late;
    // Together 100 s of sound to render, which makes it likely that the backend is closed with
    // work still to do.
    for (int i = 0; i < 20; ++i) late.push_back(ClipOf(5));
    backend->Prepare(late);
    backend.reset();
}

}  // namespace
}  // namespace rg::platform
