/*
 * Builds event names and passes them to the analytics client, holding back the asynchronous ones
 * until the start-up check is answered. The first Update loads the saved settings and starts that
 * check; its answer comes back through the inbox and ends in OnDependencies, which sets isInited,
 * starts the settings fetch if the service is available and sends the names kept in deferred_. The
 * push methods end in Send, the one place that logs an event, obeys test mode and calls the
 * client. Pushes other than PushEventAsync do not wait for the check.
 */
#include "services/AnalyticsService.h"

#include "core/GamePrefs.h"
#include "core/SaveKeyName.h"
#include "level/LevelManager.h"

#include "platform/Log.h"
#include "platform/ui/Text.h"

#include <fmt/format.h>

#include <iterator>

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace rg {

using platform::Log;

std::string AnalyticsService::VersionDigits(const std::string& version) {
    std::string digits = version;
    std::erase(digits, '.');
    return digits;
}

std::string AnalyticsService::FormatLevel(int level) const {
    std::string out;
    AppendLevel(out, level);
    return out;
}

// The width is the number of zeros in levelSuffixFormat, so "000" turns 7 into "007" and leaves
// 1234 whole. The sign is written apart from the padding, giving "-007" for -7, and the widening
// to long long keeps the absolute value of the lowest int from overflowing.
void AnalyticsService::AppendLevel(std::string& out, int level) const {
    const auto width = static_cast<int>(std::count(levelSuffixFormat.begin(), levelSuffixFormat.end(), '0'));
    if (level < 0) out += '-';
    fmt::format_to(std::back_inserter(out), "{:0{}}", std::abs(static_cast<long long>(level)), std::max(width, 1));
}

void AnalyticsService::BuildVersionAndLevelName(std::string& out, AnalyticsEventID id, int level,
                                                const std::string& suffix) const {
    // The buffer may still hold the previous event's name, as eventName_ does, so it is emptied
    // before anything is appended.
    out.clear();
    out += AnalyticsEventNameView(id);
    out += appVersion;
    out += '_';
    AppendLevel(out, level);
    out += suffix;
}

int AnalyticsService::CurrentLevel() const {
    // Never makes a level controller just to name an event (a scene without one, in a tool or
    // a test): the saved level stands in.
    if (LevelManager::Instantiated() || scene().FindObjectOfType<LevelManager>(true)) {
        return LevelManager::Instance().CurrentLevel();
    }
    return GamePrefs::GetInt(SaveKeyName::CurrentLevel, 1);
}

std::string AnalyticsService::VersionAndLevelName(AnalyticsEventID id, const std::string& suffix) const {
    std::string name;
    BuildVersionAndLevelName(name, id, CurrentLevel(), suffix);
    return name;
}

std::string AnalyticsService::VersionAndLevelWinName(AnalyticsEventID id, const std::string& suffix) const {
    // With 8 saved the name carries "007"; with nothing saved the default 1 gives "000".
    const int won = GamePrefs::GetInt(SaveKeyName::CurrentLevel, 1) - 1;
    return AnalyticsEventName(id) + appVersion + "_" + FormatLevel(won) + suffix;
}

void AnalyticsService::Update() {
    if (!startedUp_) {
        startedUp_ = true;
        StartUp();
    }
    inbox_->Drain();
}

void AnalyticsService::StartUp() {
    appVersion = VersionDigits(applicationVersion);
    // The ad code needs a value at once: the last fetched one, or the default on a first run.
    if (RemoteConfig* config = remoteConfig.Get()) config->LoadingOldRemoteConfigStored();
    // Comes after the saved settings are loaded, because the answer can start the fetch, which
    // hands the current values over as defaults.
    InitAnalytic();
}

void AnalyticsService::InitAnalytic() {
    if (!analyticsClient) {
        Log::Info("Analytics: no analytics service attached; events only go to the log");
        OnDependencies(platform::DependencyStatus::UnavailableMissing);
        return;
    }
    analyticsClient->CheckAndFixDependencies(
        [inbox = inbox_, self = platform::Ref<AnalyticsService>(this)](platform::DependencyStatus status) {
            // The callback holds the inbox itself but reaches the component through a Ref, so an
            // answer that comes after the component is gone does nothing.
            inbox->RunOrPost([self, status] {
                if (AnalyticsService* service = self.Get()) service->OnDependencies(status);
            });
        });
}

void AnalyticsService::OnDependencies(platform::DependencyStatus status) {
    if (status == platform::DependencyStatus::Available) {
        isInited = true;
        if (RemoteConfig* config = remoteConfig.Get()) {
            config->FetchOrSetDefaultValue();
        } else {
            Log::Warning("Analytics: remoteConfig is not set; nothing is fetched");
        }
    } else {
        // Not held forever: deferred events go out (and are dropped by the service).
        if (analyticsClient) {
            Log::Errorf("Could not resolve all analytics dependencies: {}", platform::DependencyStatusName(status));
        }
        isInited = true;
    }
    std::vector<std::string> deferred;
    // Swapping empties deferred_ before the sending starts, so each kept name goes out once and
    // the loop walks a list nothing else can change.
    deferred.swap(deferred_);
    for (const std::string& name : deferred) PushEvent(name);
}

void AnalyticsService::Send(const std::string& name, const std::vector<platform::AnalyticsParameter>& parameters) {
    Log::Tracef("Analytics event {}", name);
    if (isTestMode) return;
    if (analyticsClient) analyticsClient->LogEvent(name, parameters);
}

void AnalyticsService::PushEvent(AnalyticsEventID id) { Send(AnalyticsEventName(id)); }

void AnalyticsService::PushEvent(const std::string& name) { Send(name); }

// The name is taken by value because the routine outlives the call that started it; a reference
// could dangle by the time the wait ends.
platform::Routine AnalyticsService::SendWhenInited(std::string name) {
    co_await platform::WaitUntil([this] { return isInited; });
    PushEvent(name);
}

void AnalyticsService::PushEventAsync(const std::string& name) {
    if (isInited) {
        PushEvent(name);
        return;
    }
    // An inactive object is never asked to start a routine; the name is kept either then or when
    // the start fails, so it has just one way out.
    if (!gameObject().activeInHierarchy() || !StartRoutine(SendWhenInited(name))) deferred_.push_back(name);
}

void AnalyticsService::PushEventVersionAndLevel(AnalyticsEventID id, const std::string& suffix) {
    // Into a kept buffer: a level-up sends this in the middle of a fight.
    BuildVersionAndLevelName(eventName_, id, CurrentLevel(), suffix);
    Send(eventName_);
}

void AnalyticsService::PushEventVersionAndLevelWin(AnalyticsEventID id, const std::string& suffix) {
    Send(VersionAndLevelWinName(id, suffix));
}

void AnalyticsService::PushEventWithVersion(AnalyticsEventID id, const std::string& suffix) {
    PushEventWithVersionString(AnalyticsEventName(id), suffix);
}

void AnalyticsService::PushEventWithVersionString(const std::string& name, const std::string& suffix) {
    // Nothing is put between the parts: LOADING_END with digits 1012 and an empty suffix gives
    // "LOADING_END1012".
    Send(name + appVersion + suffix);
}

void AnalyticsService::PushAdImpresstion(const platform::ImpressionData& impression) {
    // An impression without revenue is still sent, with value 0.
    Send("ad_impression", {
                              {"ad_platform", adPlatform},
                              {"ad_source", impression.adNetwork},
                              {"ad_unit_name", impression.adUnit},
                              {"ad_format", impression.instanceName},
                              {"currency", std::string("USD")},
                              {"value", impression.revenue.value_or(0.0)},
                          });
}

void AnalyticsService::TriggerTestMode(platform::Text& label) {
    isTestMode = !isTestMode;
    label.text = isTestMode ? "Analytics: test mode" : "Analytics: live";
}

// Names still waiting are affected too, since Send reads the flag at the moment of sending.
void AnalyticsService::TriggerTestMode() { isTestMode = !isTestMode; }

}  // namespace rg
