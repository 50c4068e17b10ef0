#include "app/Application.h"

#include "app/AppKeys.h"
#include "app/AutoplayBot.h"
#include "app/DemoScene.h"
#include "app/GameAssetCheck.h"
#include "app/GamePhysics.h"
#include "app/GameScene.h"
#include "app/GameTuning.h"
#include "audio/SoundData.h"
#include "combat/BossBuilder.h"
#include "core/DataErrorPlaces.h"
#include "core/GameData.h"
#include "core/GameDataCheck.h"
#include "core/ListExtension.h"
#include "core/PopupMessages.h"
#include "progression/AbilityData.h"
#include "progression/ExpSeedData.h"
#include "services/RemoteConfig.h"
#include "ui/Popup.h"
#include "ui/UiManager.h"
#include "platform/FrameLoop.h"
#include "platform/services/HouseAdServices.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "platform/Network.h"
#include "platform/Paths.h"
#include "platform/QuitSignals.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/Version.h"
#include "platform/assets/AssetLoader.h"
#include "platform/assets/Resources.h"
#include "platform/audio/AudioSystem.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/input/InputSystem.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SdlRenderBackend.h"
#include "platform/services/AnalyticsFileClient.h"
#include "platform/services/LocalRemoteConfigServer.h"
#include "platform/services/MainThreadQueue.h"
#include "platform/ui/EventSystem.h"
#include "platform/window/AppPauseState.h"
#include "platform/window/EventPump.h"
#include "platform/window/GamepadRumble.h"
#include "platform/window/Window.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iostream>

namespace rg::app {

using namespace rg::platform;

namespace {

constexpr int kTargetFrameRate = 120;

// Field readers name the record; the file's text gives the line and column.
DataErrors Placed(DataErrors errors) {
    PlaceDataErrors(errors, std::filesystem::path(DataFile(kLevelDataFileName)).parent_path().string());
    return errors;
}

}  // namespace

Application::Application(Options options) : options_(std::move(options)) {}

Application::~Application() = default;

int Application::Run() {
    if (options_.checkData) return CheckData();
    if (!OpenFiles() || !LoadData()) return 1;
    QuitSignals quitSignals;
    Network::ForceOffline(options_.offline);
    scene_ = std::make_unique<Scene>();
    // The game's release switch sets the rate itself; the demo has none.
    if (options_.demo) scene_->time().SetTargetFrameRate(kTargetFrameRate);
    if (!OpenDisplay()) return 1;
    MakeSystems();
    if (!options_.demo) MakeServices();
    {
        Scene::Assembly assembly(*scene_);
        const SceneContext context{*input_, *ui_,          *audio_,       *render_,          *pause_, *store_,
                                   paths_,  *data_,        sounds_.get(), options_.headless, options_.verbose,
                                   analyticsFile_.get(), remoteServer_.get(), houseAds_.get()};
        if (options_.demo) {
            BuildDemoScene(*scene_, context);
        } else {
            BuildGameScene(*scene_, context, *tuning_);
            if (options_.autoplay) StartBot();
        }
    }
    if (options_.screenshot) screenshots_ = ScreenshotSchedule(*options_.screenshot, options_.screenshotAt);
    if (!options_.headless) {
        fmt::print("railguard {}: running in a window; close it or press Ctrl-C to quit\n", kAppVersion);
    }
    loop_ = std::make_unique<FrameLoop>(
        *scene_, FrameLoopSettings{.headless = options_.headless, .speed = options_.speed,
                                   .seconds = options_.seconds});
    // A full-screen ad suspends the scene's frames while it is up; the bot closes it from here,
    // before the frame, since it gets no frames of its own meanwhile.
    if (houseAds_) {
        loop_->SetStepper([this](double dt) {
            if (AutoplayBot* bot = bot_.Get()) bot->TendAd(houseAds_->network);
            houseAds_->network.RunFrame(dt);
        });
    }
    loop_->Run([this](double clock) { AfterFrame(clock); });
    return Finish();
}

bool Application::OpenFiles() {
    paths_ = GamePaths::Resolve(options_.dataDir);
    for (const std::string& folder : {paths_.dataDir, paths_.logDir}) {
        if (std::string error = EnsureFolder(folder); !error.empty()) {
            fmt::print(stderr, "railguard: {}\n", error);
            return false;
        }
    }
    // In the game the release switch puts the log on stderr for a test game (--verbose).
    if (options_.verbose && options_.demo) Log::AddSink(std::make_shared<StreamLogSink>(stderr));
    auto fileSink = std::make_shared<FileLogSink>(paths_.LogFile(), FileLogOptions{.traces = options_.verbose});
    if (fileSink->IsOpen()) {
        Log::AddSink(fileSink);
    } else {
        fmt::print(stderr, "railguard: cannot write the log file '{}'\n", paths_.LogFile());
    }
    if (options_.seed) {
        Random::Seed(*options_.seed);
        ListExtension::Seed(*options_.seed);
    }
    Log::Infof("railguard {} starting (data in '{}')", kAppVersion, paths_.dataDir);

    auto opened = KeyValueStore::Open(paths_.dataDir);
    if (!opened.store) {
        fmt::print(stderr, "railguard: {}\n", opened.error);
        return false;
    }
    store_ = std::move(opened.store);
    prefs_ = std::make_unique<GamePrefs::Attachment>(*store_);
    return true;
}

bool Application::LoadData() {
    // The tuning first: it says how many levels the table must hold.
    DataErrors tuningErrors;
    auto tuning = GameTuning::Load(DataFile(kTuningFileName), tuningErrors);
    if (!tuning) {
        fmt::print(stderr, "railguard: the scene tuning has {} problem(s):\n", tuningErrors.size());
        for (const std::string& error : Placed(tuningErrors)) fmt::print(stderr, "{}\n", error);
        return false;
    }
    tuning_ = std::make_unique<GameTuning>(std::move(*tuning));

    const std::string folder = std::filesystem::path(DataFile(kLevelDataFileName)).parent_path().string();
    GameDataLoad loaded = LoadGameData(folder, DesignerCheckRules(tuning_.get()));
    if (!loaded.data) {
        // Designer data is checked like code: list everything, start nothing.
        fmt::print(stderr, "railguard: the game data in '{}' has {} problem(s):\n", folder,
                   loaded.problems.size());
        for (const auto& problem : loaded.problems) fmt::print(stderr, "{}\n", problem.ToString());
        return false;
    }
    data_ = std::make_unique<GameData>(std::move(*loaded.data));
    Log::Infof("Game data loaded from '{}' ({} levels)", folder, data_->levelData.levels.size() - 1);

    DataErrors soundErrors;
    auto sounds = SoundData::Load(DataFile(kSoundDataFileName), soundErrors);
    if (!sounds) {
        fmt::print(stderr, "railguard: the sound data has {} problem(s):\n", soundErrors.size());
        for (const std::string& error : Placed(soundErrors)) fmt::print(stderr, "{}\n", error);
        return false;
    }
    sounds_ = std::make_unique<SoundData>(std::move(*sounds));

    // The scene reads these itself; a broken one stops the start here, with every problem.
    DataErrors seedErrors;
    if (!ExpSeedData::Load(DataFile(ExpSeedData::kFileName), seedErrors)) {
        fmt::print(stderr, "railguard: the seed data has {} problem(s):\n", seedErrors.size());
        for (const std::string& error : Placed(seedErrors)) fmt::print(stderr, "{}\n", error);
        return false;
    }
    DataErrors abilityErrors;
    CheckAbilityDataFile(abilityErrors);
    const DataErrors bossErrors = BossBuilder::CheckData();
    abilityErrors.insert(abilityErrors.end(), bossErrors.begin(), bossErrors.end());
    const DataErrors assetErrors = CheckGameAssets(tuning_.get());
    abilityErrors.insert(abilityErrors.end(), assetErrors.begin(), assetErrors.end());
    if (!abilityErrors.empty()) {
        fmt::print(stderr, "railguard: the ability, enemy and skeleton data have {} problem(s):\n",
                   abilityErrors.size());
        for (const std::string& error : Placed(abilityErrors)) fmt::print(stderr, "{}\n", error);
        return false;
    }
    DataProblems remoteProblems;
    if (!RemoteConfig::LoadDefaults(DataFile(RemoteConfig::kDataFileName), remoteProblems)) {
        fmt::print(stderr, "railguard: the remote settings' defaults have {} problem(s):\n", remoteProblems.size());
        for (const DataProblem& problem : remoteProblems) fmt::print(stderr, "{}\n", problem.ToString());
        return false;
    }
    // Read again at each fetch; a mistake found now is the designer's, not the network's.
    const DataErrors serverErrors = LocalRemoteConfigServer::CheckFile(RemoteConfigFile());
    if (!serverErrors.empty()) {
        fmt::print(stderr, "railguard: the remote configuration server's file '{}' has {} problem(s):\n",
                   RemoteConfigFile(), serverErrors.size());
        for (const std::string& error : Placed(serverErrors)) fmt::print(stderr, "{}\n", error);
        return false;
    }
    DataErrors adErrors;
    adSettings_ = AdNetworkSettings::Load(AdNetworkFile(), adErrors);
    if (!adSettings_) {
        fmt::print(stderr, "railguard: the ad network's settings '{}' have {} problem(s):\n", AdNetworkFile(),
                   adErrors.size());
        for (const std::string& error : Placed(adErrors)) fmt::print(stderr, "{}\n", error);
        return false;
    }
    return true;
}

std::string Application::AdNetworkFile() const {
    return options_.adNetwork.value_or(DataFile(AdNetworkSettings::kDataFileName));
}

std::string Application::RemoteConfigFile() const {
    return options_.remoteConfig.value_or(DataFile(RemoteConfig::kDataFileName));
}

void Application::ShowStoreNotice() {
    const KeyValueStore::Notice notice = store_->PendingNotice();
    if (notice == KeyValueStore::Notice::None) return;
    // Wait for the dialog to exist and be free: another notice's button must keep its action.
    Popup* popup = UiManager::Instance().confirmPopup.Get();
    if (!popup || popup->gameObject().activeSelf()) return;
    const char* text = notice == KeyValueStore::Notice::StartedFromDefaults ? PopupMessages::SavedProgressUnreadable
                                                                           : PopupMessages::SavingFails;
    std::string logged = text;
    std::replace(logged.begin(), logged.end(), '\n', ' ');
    Log::Warningf("Telling the player: {}", logged);
    popup->ShowConfirmToClose("", text, "OK", nullptr);
    store_->NoticeShown();
}

int Application::CheckData() {
    const std::string folder = std::filesystem::path(DataFile(kLevelDataFileName)).parent_path().string();
    DataErrors tuningErrors;
    const auto tuning = GameTuning::Load(DataFile(kTuningFileName), tuningErrors);
    int result = RunDataCheck(folder, std::cout, DesignerCheckRules(tuning ? &*tuning : nullptr));
    DataErrors soundErrors;
    if (SoundData::Load(DataFile(kSoundDataFileName), soundErrors)) {
        fmt::print("{}: sounds OK\n", DataFile(kSoundDataFileName));
    } else {
        for (const std::string& error : Placed(soundErrors)) fmt::print("{}\n", error);
        fmt::print("{}: {} sound data problem(s) found\n", DataFile(kSoundDataFileName), soundErrors.size());
        result = 1;
    }
    if (tuning) {
        fmt::print("{}: tuning OK\n", DataFile(kTuningFileName));
    } else {
        for (const std::string& error : Placed(tuningErrors)) fmt::print("{}\n", error);
        fmt::print("{}: {} tuning problem(s) found\n", DataFile(kTuningFileName), tuningErrors.size());
        result = 1;
    }
    DataErrors seedErrors;
    if (CheckExpSeedData(DataFile(ExpSeedData::kFileName), seedErrors)) {
        fmt::print("{}: seeds OK\n", DataFile(ExpSeedData::kFileName));
    } else {
        for (const std::string& error : Placed(seedErrors)) fmt::print("{}\n", error);
        fmt::print("{}: {} seed data problem(s) found\n", DataFile(ExpSeedData::kFileName), seedErrors.size());
        result = 1;
    }
    DataErrors abilityErrors;
    CheckAbilityDataFile(abilityErrors);
    if (abilityErrors.empty()) {
        fmt::print("{}: abilities OK\n", DataFile("abilities.json"));
    } else {
        for (const std::string& error : Placed(abilityErrors)) fmt::print("{}\n", error);
        fmt::print("{}: {} ability data problem(s) found\n", DataFile("abilities.json"), abilityErrors.size());
        result = 1;
    }
    const DataErrors bossErrors = BossBuilder::CheckData();
    if (bossErrors.empty()) {
        fmt::print("boss skeletons OK\n");
    } else {
        for (const std::string& error : Placed(bossErrors)) fmt::print("{}\n", error);
        fmt::print("{} boss skeleton problem(s) found\n", bossErrors.size());
        result = 1;
    }
    const DataErrors assetErrors = CheckGameAssets(tuning ? &*tuning : nullptr);
    if (assetErrors.empty()) {
        fmt::print("enemies and skeletons OK\n");
    } else {
        for (const std::string& error : Placed(assetErrors)) fmt::print("{}\n", error);
        fmt::print("{} enemy and skeleton problem(s) found\n", assetErrors.size());
        result = 1;
    }
    if (RemoteConfig::CheckDataFile(DataFile(RemoteConfig::kDataFileName), std::cout) != 0) result = 1;
    if (AdNetworkSettings::CheckFile(AdNetworkFile(), std::cout) != 0) result = 1;
    if (options_.remoteConfig && *options_.remoteConfig != DataFile(RemoteConfig::kDataFileName)) {
        const DataErrors serverErrors = LocalRemoteConfigServer::CheckFile(*options_.remoteConfig);
        if (serverErrors.empty()) {
            fmt::print("{}: remote configuration server OK\n", *options_.remoteConfig);
        } else {
            for (const std::string& error : Placed(serverErrors)) fmt::print("{}\n", error);
            fmt::print("{}: {} remote configuration server problem(s) found\n", *options_.remoteConfig,
                       serverErrors.size());
            result = 1;
        }
    }
    return result;
}

bool Application::OpenDisplay() {
    if (options_.headless) {
        backend_ = std::make_unique<NullRenderBackend>();
        return true;
    }
    auto opened = Window::Open({.width = options_.window.width, .height = options_.window.height,
                                .fullscreen = options_.fullscreen});
    if (!opened.window) {
        fmt::print(stderr, "railguard: {} (--headless runs without a window)\n", opened.error);
        return false;
    }
    window_ = std::move(opened.window);
    // With no display SDL falls back to drawing off screen; nobody would see the game. Running
    // that way is fine when asked for (screenshots on a server), not by accident.
    const std::string driver = window_->VideoDriver();
    if ((driver == "offscreen" || driver == "dummy") && !std::getenv("SDL_VIDEODRIVER")) {
        fmt::print(stderr,
                   "railguard: no display to open the window on (DISPLAY and WAYLAND_DISPLAY are not "
                   "set); use --headless, or SDL_VIDEODRIVER=offscreen to draw without one\n");
        return false;
    }
    auto created = SdlRenderBackend::Create(window_->Handle());
    if (!created.backend) {
        fmt::print(stderr, "railguard: {}\n", created.error);
        return false;
    }
    backend_ = std::move(created.backend);
    return true;
}

void Application::MakeSystems() {
    render_ = std::make_unique<RenderSystem>(*scene_, *backend_);
    // Nobody sees a headless frame: building its picture would only slow the run down.
    if (options_.headless) render_->SetSuspended(true);
    input_ = std::make_unique<InputSystem>(*scene_);
    ui_ = std::make_unique<EventSystem>(*scene_, *input_);
    pause_ = std::make_unique<AppPauseState>(*scene_);
    physics_ = MakeGamePhysics(*scene_);
    resources_ = std::make_unique<Resources>(*scene_);
    assets_ = std::make_unique<AssetLoader>(*scene_);
    // A paused app may be killed without warning: save now.
    pause_->AddListener([this](bool paused) {
        if (paused) store_->Flush();
    });
    audio_ = std::make_unique<AudioSystem>(*scene_, AudioSystem::OpenBackend(options_.headless || options_.mute));
    keys_ = std::make_unique<AppKeys>(*input_, *audio_, *backend_, paths_.dataDir);
    if (window_) {
        gamepads_ = std::make_unique<GamepadRumble>();
        vibration_ = std::make_unique<Vibration::Binding>(*gamepads_);
        events_ = std::make_unique<EventPump>(
            *window_, EventTargets{input_.get(), pause_.get(), gamepads_.get(), render_.get()});
    }
}

void Application::MakeServices() {
    serviceQueue_ = std::make_unique<MainThreadQueue>(*scene_);
    analyticsFile_ = std::make_unique<AnalyticsFileClient>(*serviceQueue_,
                                                           paths_.dataDir + "/" + AnalyticsFileClient::kFileName);
    // Its reachability follows Network, so --offline fails every fetch as a phone without network.
    remoteServer_ = std::make_unique<LocalRemoteConfigServer>(*serviceQueue_, RemoteConfigFile());
    // After the render, input and pause systems: the network takes pointer events before the game.
    if (adSettings_) houseAds_ = std::make_unique<HouseAdServices>(*scene_, *adSettings_, paths_.dataDir);
}

void Application::StartBot() {
    AutoplayBot& bot = AutoplayBot::Create(*scene_, *input_, {.levelsToWin = options_.levels});
    bot_ = Ref<AutoplayBot>(&bot);
    bot.onLine = [](const std::string& line) {
        fmt::print("{}\n", line);
        std::fflush(stdout);
    };
    bot.onFinish = [this](int code, const std::string& reason) {
        if (!reason.empty()) fmt::print(stderr, "railguard: autoplay: {}\n", reason);
        exitCode_ = code;
        if (loop_) loop_->RequestQuit();
    };
}

void Application::AfterFrame(double clock) {
    store_->Tick();
    if (!options_.demo) ShowStoreNotice();
    for (const std::string& file : screenshots_.Due(clock)) {
        if (!backend_->SaveScreenshot(file)) {
            fmt::print(stderr, "railguard: cannot write the screenshot '{}' (see the log '{}')\n", file,
                       paths_.LogFile());
            exitCode_ = 1;
            loop_->RequestQuit();
            return;
        }
    }
    if (screenshots_.Finished()) loop_->RequestQuit();
    if (events_) {
        // Events read now reach the game at the start of the next frame.
        events_->Pump();
        if (events_->QuitRequested()) loop_->RequestQuit();
    }
}

int Application::Finish() {
    scene_->SendApplicationQuit();
    const bool saved = store_->Flush();
    if (QuitSignals::Requested()) Log::Infof("Quit on signal {}", QuitSignals::Signal());
    fmt::print("railguard {}: ran {} frames ({:.2f} s){}; saved values in '{}'{}\n", kAppVersion,
               loop_->Frames(), loop_->Clock(), options_.headless ? " headless" : " in a window",
               paths_.dataDir, saved ? "" : " (the last save failed, see the log)");
    if (!saved) return 1;
    return exitCode_;
}

}  // namespace rg::app
