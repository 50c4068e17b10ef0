#pragma once
// The thirteen remote settings that pace the ads, each with the designers' default, the copy
// saved from the last run and the value fetched at start-up. The ad code and the result screen
// read them through the typed accessors, reached as AnalyticsService::Instance().remoteConfig.
// `infos` holds one entry per key in key order, so entry n is key n; the defaults come from
// assets/data/remote_config.json, checked on loading. AnalyticsService starts the fetch once its
// own service is ready; every step of it continues on the main thread, so the values change
// between frames only. Values are saved at quit only once they have been fetched.
//
//   DataProblems problems;
//   auto defaults = RemoteConfig::LoadDefaults(dataFolder + "/remote_config.json", problems);
//   RemoteConfig& config = BuildRemoteConfig(scene, std::move(*defaults));   // loads the saved copy
//   config.client = &remoteConfigServer;                                     // not owned
//   AnalyticsService::Instance().remoteConfig = &config;

#include "core/DataProblem.h"
#include "services/InterAdType.h"
#include "services/OpenAdType.h"
#include "services/RemoteConfigKeys.h"

#include "platform/Component.h"
#include "platform/services/MainThreadInbox.h"
#include "platform/services/RemoteConfigClient.h"

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace rg::platform {
class Scene;
class Transform;
}  // namespace rg::platform

namespace rg {

struct RemoteConfigInfo {
    RemoteConfigKeys remoteConfigInfo = RemoteConfigKeys::LevelStartShowInter;
    int defaultValue = 0;
    int value = 0;
};

class RemoteConfig : public platform::Component {
public:
    static constexpr const char* kDataFileName = "remote_config.json";

    // Designer data: one entry per key, in key order.
    std::vector<RemoteConfigInfo> infos;
    // Set once fetched values have been applied; never goes back.
    bool isFetched = false;
    // The remote configuration service (not owned); without one nothing is fetched.
    platform::RemoteConfigClient* client = nullptr;

    // The designers' list from a data file: every problem is listed with the file, line and
    // column; nullopt unless the file holds exactly one entry per key, in key order.
    static std::optional<std::vector<RemoteConfigInfo>> LoadDefaults(const std::string& path, DataProblems& problems);
    static std::optional<std::vector<RemoteConfigInfo>> ParseDefaults(std::string_view text, const std::string& file,
                                                                      DataProblems& problems);

    // For `railguard --check-data`: one line per problem, or one OK line; 0 when the file is good.
    static int CheckDataFile(const std::string& path, std::ostream& out);

    // Every value becomes the saved one of its key, or its default when none is saved.
    void LoadingOldRemoteConfigStored();
    // Hands the current values to the service as its defaults, fetches fresh values (no cache)
    // and applies them once activated; each failure keeps the current values and leaves its
    // log line.
    void FetchOrSetDefaultValue();

    // Only a value of exactly 1 switches a placement on.
    bool IsTurnOn(InterAdType type) const;
    bool IsTurnOn(OpenAdType type) const;

    int LevelStartShowInter() const { return Value(RemoteConfigKeys::LevelStartShowInter); }
    int TimeBetween2Inter() const { return Value(RemoteConfigKeys::TimeBetween2Inter); }
    int TimeBetweenInterAndVideoReward() const { return Value(RemoteConfigKeys::TimeBetweenInterAndVideoReward); }
    int TimeBetweenInterAndOpenAds() const { return Value(RemoteConfigKeys::TimeBetweenInterAndOpenAds); }
    int TimeBetween2OpenAds() const { return Value(RemoteConfigKeys::TimeBetween2OpenAds); }
    int TimeOpenAdsFromBackgroundToForceground() const {
        return Value(RemoteConfigKeys::TimeOpenAdsFromBackgroundToForceground);
    }
    // The entry of `key`; 0 (and an error naming the key) when the list does not hold it in its place.
    int Value(RemoteConfigKeys key) const;

    void Update() override;
    void OnApplicationQuit() override;

private:
    // The steps of a fetch, each run on the main thread.
    void OnDefaultsSet();
    void OnFetched(platform::TaskOutcome outcome);
    void ApplyFetchedValues();

    // The service's completions reach the main thread through it (drained in Update).
    std::shared_ptr<platform::MainThreadInbox> inbox_ = platform::MainThreadInbox::Create();
};

// "RemoteConfig" holding `defaults`, with the saved copy loaded (LoadingOldRemoteConfigStored).
RemoteConfig& BuildRemoteConfig(platform::Scene& scene, std::vector<RemoteConfigInfo> defaults,
                                platform::Transform* parent = nullptr);

}  // namespace rg
