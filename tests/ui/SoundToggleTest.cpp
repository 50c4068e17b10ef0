// The settings panel's switches: what they show when the panel opens, what a click saves and
// applies, the silent click that turns effects on, and a choice that survives a restart.
#include "LoadingTestSupport.h"

#include "audio/SoundToggleType.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <optional>

namespace rg {
namespace {

using rg::testing::TapOn;
using rg::testing::UiScene;

// A run of the app on a saved-values folder: the store, a sound manager and the settings panel.
class SettingsRun {
public:
    // The store is attached before the sound manager and the panel are made, so that both work on
    // the values in this folder. They are therefore built in the body and not in the member
    // initialisers.
    explicit SettingsRun(const std::string& folder) : opened_(platform::KeyValueStore::Open(folder)) {
        if (!opened_.store) ADD_FAILURE() << opened_.error;
        attachment_.emplace(*opened_.store);
        sound = &rg::testing::MakeSoundManagerWithMusic(ui.scene);
        settings.emplace(BuildSettingsPanel(ui.scene, ui.canvasObject.transform()));
    }
    // Detaches the store while the scene, the audio and the panel still exist. The members then go
    // in reverse order, which leaves the store itself to close last.
    ~SettingsRun() { attachment_.reset(); }

    void Open() {
        settings->panel.SetActive(true);
        ui.Frame();
    }
    SoundToggle& Switch(SoundToggleType type) {
        switch (type) {
            case SoundToggleType::BgMusicValue: return settings->music;
            case SoundToggleType::SoundFxValue: return settings->soundFx;
            case SoundToggleType::VibrateValue: return settings->vibrate;
        }
        // Reached only by a value that is none of the three cases above; it gives the function a
        // reference to return.
        return settings->music;
    }
    // Which spot the handle sits on and which track the switch shows, as 0 off / 1 on / -1 neither.
    int HandleAt(SoundToggle& toggle) {
        // Compares positions on the screen, with half a unit of tolerance, so the handle and the
        // spots may have different parents. A handle caught between the spots gives -1.
        const platform::Vector2 handle = platform::RectTransform::Of(toggle.handleObj->gameObject()).ScreenPosition();
        for (int v = 0; v < 2; ++v) {
            const auto spot = platform::RectTransform::Of(toggle.onOffTrans[static_cast<std::size_t>(v)]->gameObject())
                                  .ScreenPosition();
            if ((spot - handle).Magnitude() < 0.5f) return v;
        }
        return -1;
    }
    int TrackShown(SoundToggle& toggle) {
        // Compares the sprite itself with the two the switch holds; index 0 is the off track and 1
        // the on track.
        for (int v = 0; v < 2; ++v) {
            if (toggle.bg->sprite() == toggle.onOffSprite[static_cast<std::size_t>(v)]) return v;
        }
        return -1;
    }
    bool Flush() { return opened_.store->Flush(); }

private:
    // Declared ahead of the public members so that both outlive the scene and what is built in it.
    platform::KeyValueStore::OpenResult opened_;
    std::optional<GamePrefs::Attachment> attachment_;

public:
    UiScene ui;
    platform::AudioSystem audio{ui.scene, std::make_unique<platform::SilentAudioBackend>()};
    SoundManager* sound = nullptr;
    // Optional because the panel can be built only once the attachment is in place, after the
    // members have been initialised.
    std::optional<SettingsPanel> settings;
};

class SoundToggleTest : public ::testing::Test {
protected:
    SoundToggleTest() {
        std::string pattern = (std::filesystem::temp_directory_path() / "rg-toggle-XXXXXX").string();
        // mkdtemp writes the unique ending over the X's in the string itself, so pattern holds the
        // real folder name afterwards.
        if (::mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "mkdtemp failed";
        folder = pattern;
        run = std::make_unique<SettingsRun>(folder);
    }
    ~SoundToggleTest() override {
        // The run holds the store open on this folder, so it has to go before the folder is
        // deleted. The error_code form of remove_all reports a failure through ec, where the other
        // form would throw from a destructor.
        run.reset();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }

    std::string folder;
    std::unique_ptr<SettingsRun> run;
};

constexpr SoundToggleType kTypes[] = {SoundToggleType::BgMusicValue, SoundToggleType::SoundFxValue,
                                      SoundToggleType::VibrateValue};

// Reads what the sound manager is using now, as opposed to what is saved, so a click can be
// checked on both sides.
int SoundValue(const SoundManager& sound, SoundToggleType type) {
    switch (type) {
        case SoundToggleType::BgMusicValue: return sound.bgMusicValue;
        case SoundToggleType::SoundFxValue: return sound.soundFxValue;
        case SoundToggleType::VibrateValue: return sound.vibrateValue;
    }
    return -1;
}

TEST_F(SoundToggleTest, EachClickFlipsShowsSavesAndAppliesItsOwnSetting) {
    run->Open();
    // The three settings share one run, so a click that also changed a later switch would fail
    // that switch's check for being on at the start.
    for (SoundToggleType type : kTypes) {
        const std::string key(SoundToggleKey(type));
        SCOPED_TRACE(key);
        SoundToggle& toggle = run->Switch(type);
        EXPECT_EQ(run->HandleAt(toggle), 1) << "unsaved settings are on";
        EXPECT_EQ(run->TrackShown(toggle), 1);

        TapOn(run->ui, *toggle.myButton);
        // The default of -1 tells a key that was not written from a saved 0. The first click has
        // to write 0 and the second 1.
        EXPECT_EQ(GamePrefs::GetInt(key, -1), 0);
        EXPECT_EQ(SoundValue(*run->sound, type), 0);
        EXPECT_EQ(run->HandleAt(toggle), 0);
        EXPECT_EQ(run->TrackShown(toggle), 0);

        TapOn(run->ui, *toggle.myButton);
        EXPECT_EQ(GamePrefs::GetInt(key, -1), 1);
        EXPECT_EQ(SoundValue(*run->sound, type), 1);
        EXPECT_EQ(run->HandleAt(toggle), 1);
        EXPECT_EQ(run->TrackShown(toggle), 1);
    }
}

TEST_F(SoundToggleTest, ASavedZeroShowsOffAndTurningEffectsOnIsSilentWhileTurningThemOffClicks) {
    GamePrefs::SetInt("SoundFxValue", 0);
    // The fixture made the manager before the 0 was saved, so it is initialised again here; the
    // manager and the panel then start from the same value.
    run->sound->InitSound(false);
    run->Open();
    SoundToggle& effects = run->Switch(SoundToggleType::SoundFxValue);
    EXPECT_EQ(run->HandleAt(effects), 0);
    EXPECT_EQ(run->TrackShown(effects), 0);
    EXPECT_EQ(run->HandleAt(run->Switch(SoundToggleType::BgMusicValue)), 1);

    // One capture spans both taps, so the counts add up: 0 after the click that turns effects on,
    // then 1 after the click that turns them off.
    platform::ScopedLogCapture log;
    TapOn(run->ui, *effects.myButton);
    EXPECT_EQ(GamePrefs::GetInt("SoundFxValue", -1), 1);
    EXPECT_EQ(log->Count("Play sound Tap"), 0) << "the tap is played before effects come on";
    TapOn(run->ui, *effects.myButton);
    EXPECT_EQ(GamePrefs::GetInt("SoundFxValue", -1), 0);
    EXPECT_EQ(log->Count("Play sound Tap"), 1) << "turning effects off still clicks";
}

TEST_F(SoundToggleTest, TheKeysMuteReadsOffOnMusicAndEffectsKeepsTheSavedSettingsAndAClickLiftsIt) {
    run->Open();
    SoundToggle& music = run->Switch(SoundToggleType::BgMusicValue);
    SoundToggle& effects = run->Switch(SoundToggleType::SoundFxValue);
    SoundToggle& vibrate = run->Switch(SoundToggleType::VibrateValue);

    run->audio.SetMasterMute(true);  // pressed with the panel open
    // The panel is not reopened here; a frame has to be enough for the open switches to pick up
    // the mute.
    run->ui.Frame();
    for (SoundToggle* toggle : {&music, &effects}) {
        EXPECT_EQ(run->HandleAt(*toggle), 0);
        EXPECT_EQ(run->TrackShown(*toggle), 0);
    }
    EXPECT_EQ(run->HandleAt(vibrate), 1) << "the mute does not stop vibration";

    run->settings->panel.SetActive(false);
    run->Open();
    EXPECT_EQ(run->HandleAt(music), 0) << "reopened while muted";

    // One click on either muted switch lifts the mute for both. It does not count as a flip as
    // well: both keys still read the default -1, and both handles return to on.
    TapOn(run->ui, *effects.myButton);
    EXPECT_FALSE(run->audio.MasterMute());
    for (SoundToggleType type : {SoundToggleType::BgMusicValue, SoundToggleType::SoundFxValue}) {
        EXPECT_EQ(GamePrefs::GetInt(SoundToggleKey(type), -1), -1) << "the saved setting is untouched";
        EXPECT_EQ(run->HandleAt(run->Switch(type)), 1);
    }

    // A switch saved off reads off both ways, and M's mute leaves it off when lifted.
    TapOn(run->ui, *music.myButton);
    // Music is now saved as 0 and effects are still unsaved. Lifting the mute must bring back
    // those separate states, 0 and 1, and not turn both on.
    run->audio.SetMasterMute(true);
    run->ui.Frame();
    run->audio.SetMasterMute(false);
    run->ui.Frame();
    EXPECT_EQ(run->HandleAt(music), 0);
    EXPECT_EQ(run->HandleAt(effects), 1);
    EXPECT_EQ(GamePrefs::GetInt("BgMusicValue", -1), 0);
}

TEST_F(SoundToggleTest, TurningMusicOffFadesItOutAndTheChoiceSurvivesARestart) {
    run->sound->InitSound(true);
    run->Open();
    ASSERT_TRUE(run->sound->bgMusic->isPlaying());
    TapOn(run->ui, *run->Switch(SoundToggleType::BgMusicValue).myButton);
    // The music fades before it stops, so the check waits for the whole fade and a tenth of a
    // second more.
    platform::testing::StepSeconds(run->ui.scene, SoundManager::kMusicFadeSeconds + 0.1);
    EXPECT_FALSE(run->sound->bgMusic->isPlaying());
    // The next run opens the same folder, so the choice is written out here and the test does not
    // lean on what closing the store does.
    ASSERT_TRUE(run->Flush());

    // Reset comes first because a plain assignment would build the second run while the first
    // still held the store and its attachment.
    run.reset();
    run = std::make_unique<SettingsRun>(folder);
    // Asks for music just as the first run did; this time the saved 0 has to keep it from
    // starting.
    run->sound->InitSound(true);
    run->Open();
    EXPECT_EQ(run->sound->bgMusicValue, 0);
    EXPECT_FALSE(run->sound->bgMusic->isPlaying());
    EXPECT_EQ(run->HandleAt(run->Switch(SoundToggleType::BgMusicValue)), 0);
    EXPECT_EQ(run->HandleAt(run->Switch(SoundToggleType::SoundFxValue)), 1);
}

TEST_F(SoundToggleTest, AHandEditedValueOutsideOnAndOffShowsOnAndSaysSo) {
    GamePrefs::SetInt("VibrateValue", 7);
    // Capturing starts before the panel opens, because the message is expected from the opening.
    platform::ScopedLogCapture log;
    run->Open();
    EXPECT_EQ(run->HandleAt(run->Switch(SoundToggleType::VibrateValue)), 1);
    EXPECT_TRUE(log->Contains("saved VibrateValue is 7, neither 0 nor 1"));
    // The 7 counts as on, so one click leads to a saved 0.
    TapOn(run->ui, *run->Switch(SoundToggleType::VibrateValue).myButton);
    EXPECT_EQ(GamePrefs::GetInt("VibrateValue", -1), 0);
}

}  // namespace
}  // namespace rg
