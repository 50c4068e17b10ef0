#pragma once
// The boot of the game on a UI scene, for the loading, home and settings tests: a saved-values
// store, a sound manager, a level controller with a four-level table, and the screen manager with
// the in-level screen, the home screen, the settings panel, the loading screen and the overlays
// built as the game builds them. Nothing runs until the test steps the scene, so a test first
// presets the saved values, then boots.

#include "ScreenTestSupport.h"
#include "core/CoreTestSupport.h"

#include "core/GamePrefs.h"
#include "core/SaveKeyName.h"
#include "core/Strings.h"
#include "level/LevelManager.h"
#include "ui/HomeBuilder.h"
#include "ui/LoadingUiBuilder.h"
#include "ui/ScreenOverlays.h"
#include "ui/UiManager.h"

#include "platform/Log.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace rg::testing {

using platform::testing::StepFrames;
using platform::testing::StepSeconds;

// Levels 1 to 4 of one checkpoint, one wave, one turn of one enemy (entry 0 is the placeholder).
inline LevelData FourLevels() {
    LevelData data;
    data.levels.resize(5);
    for (std::size_t i = 1; i < data.levels.size(); ++i) {
        Turn turn;
        turn.enemies.emplace_back(1, 1, 1.0f, 1.0f);
        Wave wave;
        wave.turns.push_back(turn);
        CheckpointStation checkpoint;
        checkpoint.waves.push_back(wave);
        checkpoint.moveToCheckpointDuration = 30;
        data.levels[i].checkpointStations.push_back(checkpoint);
    }
    return data;
}

// The screens' sound manager with a music track, so the music's fades show.
inline SoundManager& MakeSoundManagerWithMusic(platform::Scene& scene) {
    SoundData data = BlipSoundData();
    platform::SynthParams music;
    music.length = 30;
    data.bgMusic = platform::AudioClip::Synthesize("BgMusic", music);
    return SoundManager::Create(scene, std::move(data));
}

class Boot {
public:
    static constexpr float kFirst = 1.0f, kLast = 0.4f, kFading = 0.2f;

    Boot() {
        level.levelData = FourLevels();
        loading.firstLoadingTime = kFirst;
        loading.lastLoadingTime = kLast;
        loading.fadingTime = kFading;
        manager.homePage = &home;
        manager.settingPopup = &settings.panel;
        manager.loadingUi = &loading;
        overlays.AssignTo(manager);
    }

    void Save(const char* key, int value) { GamePrefs::SetInt(key, value); }
    int Saved(const char* key, int fallback = -1) const { return GamePrefs::GetInt(key, fallback); }

    // Steps until `seconds` of game time have passed since the scene started.
    void StepTo(double seconds) {
        while (ui.scene.time().GameTime() + platform::testing::kFrame / 2 < seconds) ui.Frame();
    }
    // The whole first load and its opening, with a little to spare.
    void BootToEnd() { StepTo(LoadEnd() + LoadingUi::kOpeningDelay + 0.1); }
    // Game time when the bar of a load started at `start` is full.
    static double LoadEnd(double start = 0) { return start + kFirst + kLast + 2 * platform::testing::kFrame; }

    // The level controller's record of the level being played; empty until StartLevel.
    bool LevelStarted() const { return !level.currentData.checkpointStations.empty(); }

    bool Shown(const platform::Component& screen) const { return screen.gameObject().activeSelf(); }
    bool Shown(const platform::GameObject& object) const { return object.activeSelf(); }

    // The game's own texts, whatever the machine's locale.
    Strings::Scope chinese{Language::Chinese};
    TempPrefs prefs;
    UiScene ui;
    platform::AudioSystem audio{ui.scene, std::make_unique<platform::SilentAudioBackend>()};
    platform::Transform& canvas = ui.canvasObject.transform();
    SoundManager& sound = MakeSoundManagerWithMusic(ui.scene);
    LevelManager& level = ui.scene.CreateObject("LevelManager").AddComponent<LevelManager>();
    UiManager& manager = ui.scene.CreateObject("UiManager").AddComponent<UiManager>();
    platform::GameObject& inGameObject = InGameScreen();
    InGamePopup& inGame = *inGameObject.GetComponent<InGamePopup>();
    Home& home = BuildHome(ui.scene, canvas);
    SettingsPanel settings = BuildSettingsPanel(ui.scene, canvas);
    LoadingUi& loading = BuildLoadingUi(ui.scene, canvas);
    ScreenOverlays overlays = BuildScreenOverlays(ui.scene, canvas);

private:
    platform::GameObject& InGameScreen() {
        platform::GameObject& screen = ui.scene.CreateObject("InGamePopup", &canvas);
        platform::RectTransform::Of(screen).StretchToParent();
        screen.AddComponent<InGamePopup>();
        platform::GameObject& label = ui.scene.CreateObject("LevelText", &screen.transform());
        manager.levelText = &label.AddComponent<platform::Text>();
        manager.inGamePopup = screen.GetComponent<InGamePopup>();
        screen.SetActive(false);
        return screen;
    }
};

}  // namespace rg::testing
