#pragma once
// Reports the game's events to the analytics service. Event names are built from the fixed ids,
// the app's version digits and the current level ("LEVEL_PLAY_1012_007" for level 7 of 1.0.12),
// so one query follows a level across versions. The same component starts the remote settings:
// at its first update it loads their saved copy, asks the service for its start-up check and,
// once the service is usable, starts the fetch. Every push writes the trace line
// "Analytics event <name>" first; in test mode it stops there.
//
//   AnalyticsService& analytics = scene.CreateObject("AnalyticsService").AddComponent<AnalyticsService>();
//   analytics.analyticsClient = &analyticsFile;   // not owned; events only reach the log without one
//   analytics.remoteConfig = &BuildRemoteConfig(scene, std::move(defaults));
//   AnalyticsService::Instance().PushEventVersionAndLevel(AnalyticsEventID::LEVEL_PLAY_, "");

#include "core/Singleton.h"
#include "services/AnalyticsEventID.h"
#include "services/RemoteConfig.h"

#include "platform/Ref.h"
#include "platform/services/AdTypes.h"
#include "platform/services/AnalyticsClient.h"
#include "platform/services/MainThreadInbox.h"
#include "platform/Version.h"

#include <memory>
#include <string>
#include <vector>

namespace rg::platform {
class Text;
}

namespace rg {

class AnalyticsService : public Singleton<AnalyticsService> {
public:
    // The remote settings every reader reaches through here (scene data).
    platform::Ref<RemoteConfig> remoteConfig;
    // The level in event names: at least as many digits as zeros, leading zeros ("000": 7 -> 007).
    std::string levelSuffixFormat = "000";
    // Set once the service has answered its start-up check, usable or not.
    bool isInited = false;
    // Events only go to the log, never to the service.
    bool isTestMode = false;
    // The version digits in event names ("1012" for 1.0.12), set at the first update.
    std::string appVersion;
    // The app's version text the digits come from.
    std::string applicationVersion = platform::kAppVersion;
    // The mediation platform's name sent with each impression (AdMediationClient::PlatformName).
    std::string adPlatform;
    // The analytics service (not owned).
    platform::AnalyticsClient* analyticsClient = nullptr;

    // The id's name.
    void PushEvent(AnalyticsEventID id);
    void PushEvent(const std::string& name);
    // Sends `name` once the service is ready; at once when it already is.
    void PushEventAsync(const std::string& name);
    // The id's name + version + "_" + the current level + `suffix`.
    void PushEventVersionAndLevel(AnalyticsEventID id, const std::string& suffix);
    // The same with the level just won: the saved level has already moved on, so it is the saved
    // "CurrentLevel" minus 1.
    void PushEventVersionAndLevelWin(AnalyticsEventID id, const std::string& suffix);
    // The id's name + version + `suffix`.
    void PushEventWithVersion(AnalyticsEventID id, const std::string& suffix);
    void PushEventWithVersionString(const std::string& name, const std::string& suffix);
    // "ad_impression" with ad_platform, ad_source, ad_unit_name, ad_format, currency, value.
    void PushAdImpresstion(const platform::ImpressionData& impression);

    // Developer panel: flips test mode and writes on `label` which mode is now on; the second
    // form flips it alone.
    void TriggerTestMode(platform::Text& label);
    void TriggerTestMode();

    // The service's start-up check; its answer (on the main thread) marks the service ready.
    void InitAnalytic();

    // LevelManager's current level.
    int CurrentLevel() const;
    // `level` in the level format.
    std::string FormatLevel(int level) const;
    // The names the pushes above send.
    std::string VersionAndLevelName(AnalyticsEventID id, const std::string& suffix) const;
    std::string VersionAndLevelWinName(AnalyticsEventID id, const std::string& suffix) const;
    // "1012" for "1.0.12".
    static std::string VersionDigits(const std::string& version);

    void Update() override;

protected:
    // The digits are there from the start, so an event pushed before the first update still
    // names the version; the first update takes them again from the version the app set.
    void OnAwake() override { appVersion = VersionDigits(applicationVersion); }

private:
    void StartUp();
    void OnDependencies(platform::DependencyStatus status);
    void Send(const std::string& name, const std::vector<platform::AnalyticsParameter>& parameters = {});
    void AppendLevel(std::string& out, int level) const;
    void BuildVersionAndLevelName(std::string& out, AnalyticsEventID id, int level, const std::string& suffix) const;

    std::string eventName_;  // the last name sent from the fight, kept for its room
    platform::Routine SendWhenInited(std::string name);

    bool startedUp_ = false;
    // Deferred names whose routine could not start (an inactive object), sent at the answer.
    std::vector<std::string> deferred_;
    std::shared_ptr<platform::MainThreadInbox> inbox_ = platform::MainThreadInbox::Create();
};

}  // namespace rg
