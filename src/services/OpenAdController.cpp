/*
 * Keeps at most one app-open ad in hand and cycles it: initialize, load, show, drop, load again.
 * Start's completion makes the first request, ShowAdIfAvailable gives the ad its handlers, and
 * closing or failing to present leads back to LoadAppOpenAd. loading_ and appOpenAd together block
 * a second request while one is running or an ad is held. The callbacks that touch the component
 * hold a Ref, so one arriving after it is gone leaves it alone.
 */
#include "services/OpenAdController.h"

#include "services/AdsManager.h"

#include "platform/Log.h"
#include "platform/Ref.h"

#include <fmt/format.h>

namespace rg {

using platform::Log;

void OpenAdController::Start() {
    if (!client) {
        Log::Warning("OpenAdController: no app-open ad network; no app-open ads this run");
        return;
    }
    // The app counts as paused while an app-open ad covers it.
    client->SetAppPausedWhileAdShows(true);
    platform::Ref<OpenAdController> self(this);
    client->Initialize([self](const std::vector<platform::AdapterStatus>& adapters) {
        for (const platform::AdapterStatus& adapter : adapters) {
            if (adapter.state == 0) {
                Log::Info("Adapter: " + adapter.name + " not ready.");
            } else if (adapter.state == 1) {
                Log::Info("Adapter: " + adapter.name + " is initialized.");
            }
        }
        // The first request goes out whatever the adapters report; the loop above just logs states
        // 0 and 1.
        if (OpenAdController* controller = self.Get()) controller->LoadAppOpenAd();
    });
}

void OpenAdController::LoadAppOpenAd() {
    if (!client || loading_ || appOpenAd) return;
    AdsManager& ads = AdsManager::Instance();
    if (ads.isNotShowAds) return;
    // Set before the request, so a completion that runs inside the call clears it last; set
    // afterwards, it would stay true and block later loads.
    loading_ = true;
    platform::Ref<OpenAdController> self(this);
    client->LoadAppOpenAd(ads.adsUnitInfo.OpenAdUnitId, platform::ScreenOrientation::Portrait, platform::AdRequest{},
                          [self](platform::AppOpenAdLoad load) {
                              OpenAdController* controller = self.Get();
                              if (!controller) return;
                              controller->loading_ = false;
                              if (load.error || !load.ad) {
                                  Log::Info(fmt::format("Failed to load the ad. (reason: {})",
                                                        load.error ? load.error->message : "no ad"));
                                  return;
                              }
                              controller->appOpenAd = std::move(load.ad);
                          });
}

void OpenAdController::ShowAdIfAvailable() {
    if (!appOpenAd) return;
    platform::Ref<OpenAdController> self(this);
    // Drops the used ad and asks for the next.
    auto next = [self] {
        if (OpenAdController* controller = self.Get()) {
            // The old ad must go first, because LoadAppOpenAd returns at once while appOpenAd is
            // set.
            controller->appOpenAd.reset();
            controller->LoadAppOpenAd();
        }
    };
    platform::AppOpenAdEvents events;
    events.onClosed = [next] {
        Log::Info("Closed app open ad");
        next();
    };
    events.onFailedToPresent = [next](const platform::AdError& error) {
        Log::Info(fmt::format("Failed to present the ad (reason: {})", error.message));
        next();
    };
    events.onOpened = [] { Log::Info("Displayed app open ad"); };
    events.onImpressionRecorded = [] { Log::Info("Recorded ad impression"); };
    events.onPaid = [](const platform::AdValue& value) { AdsManager::Instance().TrackAppOpenRevenue(value); };
    appOpenAd->SetEvents(std::move(events));
    appOpenAd->Show();
}

}  // namespace rg
