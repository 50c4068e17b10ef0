#pragma once
// The in-level screen on a UI scene, for the HUD, pause and countdown tests: the bus, the game
// state, the ability system with the designer's abilities, the level controller, an enemy pool
// of quiet enemies, a sound manager whose plays show in the log, and the screens built as the
// game builds them (home, settings panel, in-level screen, pause screen, countdown, loading
// screen, dialog) with the Escape key on the canvas.
// The first frame has run when the fixture is made; the loading screen is referenced only after
// it, so no boot load runs, and counts as done.

#include "ScreenTestSupport.h"
#include "core/CoreTestSupport.h"

#include "core/EventDispatcher.h"
#include "core/EventDispatcherExtension.h"
#include "core/GameManager.h"
#include "level/LevelManager.h"
#include "pools/EnemyPooling.h"
#include "progression/AbilitesSystem.h"
#include "ui/BackKey.h"
#include "ui/CountdownPauseBuilder.h"
#include "ui/HomeBuilder.h"
#include "ui/InGamePopupBuilder.h"
#include "ui/LoadingUiBuilder.h"
#include "ui/PauseBuilder.h"
#include "ui/ScreenOverlays.h"
#include "ui/UiManager.h"

#include "platform/Log.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/tween/TweenManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace rg::testing {

using platform::testing::kFrame;

// An enemy that stands where it is shown.
class QuietEnemy : public BaseEnemy {
public:
    void StartMove(int /*spawnIndex*/, float /*damageRate*/, float /*hpRate*/) override {}
};

class HudScene {
public:
    HudScene() {
        GameManager::IsPauseGame = false;
        game.trainExpData.exps = {0, 0, 10, 25};
        game.trainData.trains.push_back(TrainInfo{100});
        game.gunData.guns.push_back(GunInfo{});
        abilities.SetAsset(AbilityAsset::Defaults());
        enemies.miniTemplates = {EnemyTemplate("Spider"), EnemyTemplate("Bat")};
        manager.homePage = &home;
        manager.inGamePopup = &hud.screen;
        manager.pausePopup = &pause.screen;
        manager.countdownPause = &countdown;
        manager.settingPopup = &settings.panel;
        overlays.AssignTo(manager);
        backKey.settingsCloseButton = &settings.closeButton;
        backKey.onQuit = [this] { ++quits; };
        ui.Frame();
        manager.loadingUi = &loading;
        // As after the app's first load, so a load ends on the home screen.
        loading.isFirstTimeLoaded = true;
        log->Clear();
    }
    ~HudScene() {
        GameManager::IsPauseGame = false;
    }
    HudScene(const HudScene&) = delete;
    HudScene& operator=(const HudScene&) = delete;

    platform::Scene& scene() { return ui.scene; }
    float TimeScale() { return ui.scene.time().TimeScale(); }
    double RealTime() { return ui.scene.time().RealTime(); }

    // The in-level screen as the level shows it.
    void EnterLevel() { manager.ChangeHomeToInGame(); }

    // Steps `seconds` of real time, frame by frame, whatever the time scale.
    void StepReal(double seconds) {
        const double end = RealTime() + seconds - kFrame / 2;
        while (RealTime() < end) ui.Frame();
    }

    // Escape pressed and released on the keyboard, then the frames the tap needs.
    void PressEscape() {
        ui.input.InjectKey({platform::Key::Escape, true});
        ui.input.InjectKey({platform::Key::Escape, false});
        ui.Frame();
        ui.Frame();
    }

    int Plays(SingleSoundFx fx) { return log->Count("Play sound " + std::string(SingleSoundFxName(fx))); }
    // The sounds played so far, in order, as their effect names.
    std::vector<std::string> Sounds() {
        std::vector<std::string> names;
        for (const auto& line : log->Lines()) {
            if (line.text.rfind("Play sound ", 0) == 0) names.push_back(line.text.substr(11));
        }
        return names;
    }

    TempPrefs prefs;
    platform::ScopedLogCapture log;
    UiScene ui;
    platform::AudioSystem audio{ui.scene, std::make_unique<platform::SilentAudioBackend>()};
    platform::Transform& canvas = ui.canvasObject.transform();
    SoundManager& sound = MakeSoundManager(ui.scene);
    EventDispatcher& bus = ui.scene.CreateObject("EventDispatcher").AddComponent<EventDispatcher>();
    AbilitesSystem& abilities = ui.scene.CreateObject("AbilitesSystem").AddComponent<AbilitesSystem>();
    GameManager& game = ui.scene.CreateObject("GameManager").AddComponent<GameManager>();
    LevelManager& level = ui.scene.CreateObject("LevelManager").AddComponent<LevelManager>();
    EnemyPooling& enemies = ui.scene.CreateObject("EnemyPooling").AddComponent<EnemyPooling>();
    UiManager& manager = ui.scene.CreateObject("UiManager").AddComponent<UiManager>();
    Home& home = BuildHome(ui.scene, canvas);
    InGameScreen hud = BuildInGamePopup(ui.scene, canvas);
    PauseScreen pause = BuildPause(ui.scene, canvas);
    CountdownPause& countdown = BuildCountdownPause(ui.scene, canvas);
    SettingsPanel settings = BuildSettingsPanel(ui.scene, canvas);
    LoadingUi& loading = BuildLoadingUi(ui.scene, canvas);
    ScreenOverlays overlays = BuildScreenOverlays(ui.scene, canvas);
    BackKey& backKey = ui.canvasObject.AddComponent<BackKey>();
    int quits = 0;  // times the back key asked the game to quit

private:
    static platform::Prefab<BaseEnemy> EnemyTemplate(std::string name) {
        return platform::Prefab<BaseEnemy>(name, [name](platform::Scene& s, platform::Transform* parent) -> BaseEnemy& {
            return s.CreateObject(name, parent).AddComponent<QuietEnemy>();
        });
    }
};

}  // namespace rg::testing
