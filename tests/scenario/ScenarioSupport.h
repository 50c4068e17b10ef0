#pragma once
// The assembled main scene, headless, for whole-game runs: the real designer data and tuning, a
// saved-values store of its own (with the values a test presets before the scene wakes), and the
// engine systems the application makes. Frames step at the headless loop's 1/120 s; touches go
// through the input system as a finger's would.

#include "app/GamePhysics.h"
#include "app/GameScene.h"
#include "app/GameTuning.h"
#include "audio/SoundData.h"
#include "core/GameData.h"
#include "core/GamePrefs.h"
#include "core/Strings.h"
#include "ui/LoadingUi.h"
#include "ui/UiManager.h"

#include "platform/GameObject.h"
#include "platform/KeyValueStore.h"
#include "platform/Paths.h"
#include "platform/Scene.h"
#include "platform/assets/AssetLoader.h"
#include "platform/assets/Resources.h"
#include "platform/audio/AudioSystem.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/window/AppPauseState.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace rg::scenario {

// A data folder of its own, with the saved-values store attached as the game's prefs (and the
// values a test presets before the scene wakes); removed with everything in it at the end.
class ScratchProfile {
public:
    ScratchProfile(const std::string& prefix, const std::map<std::string, int>& saved) {
        folder = std::filesystem::temp_directory_path() /
                 (prefix + std::to_string(::getpid()) + "-" + std::to_string(++runs_));
        std::filesystem::remove_all(folder);
        store_ = platform::KeyValueStore::Open(folder.string()).store;
        if (!store_) throw std::runtime_error("cannot open the store in " + folder.string());
        for (const auto& [key, value] : saved) store_->SetInt(key, value);
        prefs_ = std::make_unique<GamePrefs::Attachment>(*store_);
        paths = platform::GamePaths{folder.string(), folder.string()};
    }
    ~ScratchProfile() {
        prefs_.reset();
        store_.reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    ScratchProfile(const ScratchProfile&) = delete;
    ScratchProfile& operator=(const ScratchProfile&) = delete;

    platform::KeyValueStore& Store() { return *store_; }

    std::filesystem::path folder;
    platform::GamePaths paths;

private:
    inline static int runs_ = 0;
    std::unique_ptr<platform::KeyValueStore> store_;
    std::unique_ptr<GamePrefs::Attachment> prefs_;
};

// The shipped designer data, sounds and tuning, as the game loads them.
struct ShippedData {
    ShippedData() {
        const std::string dataFolder =
            std::filesystem::path(platform::DataFile(kLevelDataFileName)).parent_path().string();
        GameDataLoad loaded = LoadGameData(dataFolder);
        if (!loaded.data) throw std::runtime_error("the shipped game data does not load");
        data = std::make_unique<GameData>(std::move(*loaded.data));
        platform::DataErrors errors;
        auto soundData = SoundData::Load(platform::DataFile(kSoundDataFileName), errors);
        auto tuningData = app::GameTuning::Load(platform::DataFile(app::kTuningFileName), errors);
        if (!soundData || !tuningData) throw std::runtime_error("the shipped sounds or tuning do not load");
        sounds = std::make_unique<SoundData>(std::move(*soundData));
        tuning = std::make_unique<app::GameTuning>(std::move(*tuningData));
    }

    std::unique_ptr<GameData> data;
    std::unique_ptr<SoundData> sounds;
    std::unique_ptr<app::GameTuning> tuning;
};

// The engine systems the application makes, headless. Rendering is suspended, as a minimised
// window is: runs are long, and a test that looks at the picture builds a frame itself
// (render.BuildFrame()).
struct HeadlessSystems {
    HeadlessSystems() { render.SetSuspended(true); }

    // The game's own texts, whatever the machine's locale.
    Strings::Scope chinese{Language::Chinese};
    platform::Scene scene;
    platform::NullRenderBackend backend;
    platform::RenderSystem render{scene, backend};
    platform::InputSystem input{scene};
    platform::EventSystem ui{scene, input};
    platform::AppPauseState pause{scene};
    platform::AudioSystem audio{scene, platform::AudioSystem::OpenBackend(true)};
    platform::Resources resources{scene};
    platform::AssetLoader assets{scene};
    std::unique_ptr<platform::PhysicsSystem> physics = app::MakeGamePhysics(scene);
};

// The profile and the data are members, so they are let go before the scene's systems.
class GameSceneRun : public HeadlessSystems {
public:
    static constexpr double kStep = 1.0 / 120.0;

    // Presets saved values, then assembles the scene (its start-up runs on the first frame).
    explicit GameSceneRun(const std::map<std::string, int>& saved = {}) : profile_("rg-scenario-", saved) {
        platform::Scene::Assembly assembly(scene);
        app::BuildGameScene(scene,
                            app::SceneContext{input, ui, audio, render, pause, profile_.Store(), profile_.paths,
                                              *shipped_.data, shipped_.sounds.get(), true, false},
                            *shipped_.tuning);
    }
    GameSceneRun(const GameSceneRun&) = delete;
    GameSceneRun& operator=(const GameSceneRun&) = delete;

    const app::GameTuning& Tuning() const { return *shipped_.tuning; }
    const GameData& Data() const { return *shipped_.data; }
    platform::KeyValueStore& Store() { return profile_.Store(); }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) scene.Frame(kStep);
    }
    void StepSeconds(double seconds) { Step(static_cast<int>(seconds / kStep + 0.5)); }
    // Steps until `done` holds, at most `seconds`; true when it held.
    bool StepUntil(const std::function<bool()>& done, double seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kStep); ++i) {
            if (done()) return true;
            Step();
        }
        return done();
    }

    // A finger's tap at the centre of `object`'s rectangle, delivered on the next frame.
    void Tap(platform::GameObject& object) {
        const platform::Vector2 at = platform::RectTransform::Of(object).ScreenRect().Center();
        input.InjectPointer({platform::PointerPhase::Down, at});
        input.InjectPointer({platform::PointerPhase::Up, at});
        Step();
    }

    // Steps through the first load; true when it ended on the home screen.
    bool BootToHome();
    // Taps the home screen's play button.
    void PressPlay();

private:
    ScratchProfile profile_;
    ShippedData shipped_;
};

inline bool GameSceneRun::BootToHome() {
    const auto& loading = shipped_.tuning->loadingUi;
    const double load = loading.firstLoadingTime + loading.lastLoadingTime + LoadingUi::kOpeningDelay;
    return StepUntil(
        [] {
            UiManager& ui = UiManager::Instance();
            return !ui.loadingUi.Get()->gameObject().activeInHierarchy() &&
                   ui.homePage.Get()->gameObject().activeInHierarchy();
        },
        load + 1);
}

inline void GameSceneRun::PressPlay() { Tap(UiManager::Instance().homePage.Get()->startLevelButton.Get()->gameObject()); }

}  // namespace rg::scenario
