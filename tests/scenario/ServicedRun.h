#pragma once
// The scene as railguard assembles it, services included: the analytics file in a data folder of
// its own, the local remote configuration server on the shipped file and the house-ad network
// (the shipped settings unless a test gives others). Frames go through the network as the
// application's loop steps them, and the bot closes the full-screen ads before each one.

#include "scenario/ScenarioSupport.h"

#include "app/AutoplayBot.h"
#include "services/RemoteConfig.h"

#include "platform/services/AdNetworkSettings.h"
#include "platform/services/AnalyticsFileClient.h"
#include "platform/services/HouseAdServices.h"
#include "platform/services/LocalRemoteConfigServer.h"
#include "platform/services/MainThreadQueue.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace rg::scenario {

// Members go in the application's order: the queue after the scene's systems, the services
// after the queue.
class ServicedRun {
public:
    static constexpr double kStep = 1.0 / 120.0;

    explicit ServicedRun(std::optional<platform::AdNetworkSettings> adSettings = std::nullopt) {
        namespace fs = std::filesystem;
        folder_ = fs::temp_directory_path() / ("rg-analytics-" + std::to_string(::getpid()) + "-" +
                                               std::to_string(++runs_));
        fs::remove_all(folder_);
        store_ = platform::KeyValueStore::Open(folder_.string()).store;
        if (!store_) throw std::runtime_error("cannot open the store in " + folder_.string());
        prefs_ = std::make_unique<GamePrefs::Attachment>(*store_);
        paths_ = platform::GamePaths{folder_.string(), folder_.string()};

        const std::string dataFolder = fs::path(platform::DataFile(kLevelDataFileName)).parent_path().string();
        GameDataLoad loaded = LoadGameData(dataFolder);
        if (!loaded.data) throw std::runtime_error("the shipped game data does not load");
        data_ = std::make_unique<GameData>(std::move(*loaded.data));
        platform::DataErrors errors;
        auto sounds = SoundData::Load(platform::DataFile(kSoundDataFileName), errors);
        auto tuning = app::GameTuning::Load(platform::DataFile(app::kTuningFileName), errors);
        if (!sounds || !tuning) throw std::runtime_error("the shipped sounds or tuning do not load");
        sounds_ = std::make_unique<SoundData>(std::move(*sounds));
        tuning_ = std::make_unique<app::GameTuning>(std::move(*tuning));

        analytics = std::make_unique<platform::AnalyticsFileClient>(
            queue, (folder_ / platform::AnalyticsFileClient::kFileName).string());
        server = std::make_unique<platform::LocalRemoteConfigServer>(
            queue, platform::DataFile(RemoteConfig::kDataFileName));
        if (!adSettings) {
            adSettings = platform::AdNetworkSettings::Load(
                platform::DataFile(platform::AdNetworkSettings::kDataFileName), errors);
            if (!adSettings) throw std::runtime_error("the shipped ad network settings do not load");
        }
        ads = std::make_unique<platform::HouseAdServices>(scene, *adSettings, folder_.string());
        render.SetSuspended(true);
        platform::Scene::Assembly assembly(scene);
        app::BuildGameScene(scene,
                            app::SceneContext{input, ui, audio, render, pause, *store_, paths_, *data_,
                                              sounds_.get(), true, false, analytics.get(), server.get(),
                                              ads.get()},
                            *tuning_);
    }
    ~ServicedRun() {
        prefs_.reset();
        store_.reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    ServicedRun(const ServicedRun&) = delete;
    ServicedRun& operator=(const ServicedRun&) = delete;

    const GameData& Data() const { return *data_; }

    // Plays until the bot stops, `until` says so, or `seconds` of the loop's clock have passed;
    // `each` sees every loop frame before it runs.
    app::AutoplayBot& Play(int levels, double seconds, const std::function<bool()>& until = {},
                           const std::function<void()>& each = {}) {
        app::AutoplayBot& bot = app::AutoplayBot::Create(scene, input, {.levelsToWin = levels});
        for (int i = 0; i < static_cast<int>(seconds / kStep); ++i) {
            if (bot.outcome() != app::AutoplayBot::Outcome::Running || (until && until())) break;
            if (each) each();
            bot.TendAd(ads->network);
            ads->network.RunFrame(kStep);
        }
        return bot;
    }

    std::vector<std::string> Lines(const std::string& file) const {
        std::ifstream in(folder_ / file);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }

    std::vector<std::string> Lines() const { return Lines(platform::AnalyticsFileClient::kFileName); }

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
    platform::MainThreadQueue queue{scene};
    std::unique_ptr<platform::AnalyticsFileClient> analytics;
    std::unique_ptr<platform::LocalRemoteConfigServer> server;
    std::unique_ptr<platform::HouseAdServices> ads;  // after the render, input and pause systems

private:
    inline static int runs_ = 0;
    std::filesystem::path folder_;
    std::unique_ptr<platform::KeyValueStore> store_;
    std::unique_ptr<GamePrefs::Attachment> prefs_;
    platform::GamePaths paths_;
    std::unique_ptr<GameData> data_;
    std::unique_ptr<SoundData> sounds_;
    std::unique_ptr<app::GameTuning> tuning_;
};

}  // namespace rg::scenario
