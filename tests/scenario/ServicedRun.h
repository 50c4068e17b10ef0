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
// after the queue. The profile and the data come last, so they are let go first.
class ServicedRun : public HeadlessSystems {
public:
    static constexpr double kStep = 1.0 / 120.0;

    explicit ServicedRun(std::optional<platform::AdNetworkSettings> adSettings = std::nullopt)
        : profile_("rg-analytics-", {}) {
        analytics = std::make_unique<platform::AnalyticsFileClient>(
            queue, (profile_.folder / platform::AnalyticsFileClient::kFileName).string());
        server = std::make_unique<platform::LocalRemoteConfigServer>(
            queue, platform::DataFile(RemoteConfig::kDataFileName));
        if (!adSettings) {
            platform::DataErrors errors;
            adSettings = platform::AdNetworkSettings::Load(
                platform::DataFile(platform::AdNetworkSettings::kDataFileName), errors);
            if (!adSettings) throw std::runtime_error("the shipped ad network settings do not load");
        }
        ads = std::make_unique<platform::HouseAdServices>(scene, *adSettings, profile_.folder.string());
        platform::Scene::Assembly assembly(scene);
        app::BuildGameScene(scene,
                            app::SceneContext{input, ui, audio, render, pause, profile_.Store(), profile_.paths,
                                              *shipped_.data, shipped_.sounds.get(), true, false,
                                              analytics.get(), server.get(), ads.get()},
                            *shipped_.tuning);
    }
    ServicedRun(const ServicedRun&) = delete;
    ServicedRun& operator=(const ServicedRun&) = delete;

    const GameData& Data() const { return *shipped_.data; }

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
        std::ifstream in(profile_.folder / file);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }

    std::vector<std::string> Lines() const { return Lines(platform::AnalyticsFileClient::kFileName); }

    platform::MainThreadQueue queue{scene};
    std::unique_ptr<platform::AnalyticsFileClient> analytics;
    std::unique_ptr<platform::LocalRemoteConfigServer> server;
    std::unique_ptr<platform::HouseAdServices> ads;  // after the render, input and pause systems

private:
    ScratchProfile profile_;
    ShippedData shipped_;
};

}  // namespace rg::scenario
