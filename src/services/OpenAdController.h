#pragma once
// Holds the app-open ad: loads one from the ad network at start-up and again after each one is
// used or fails, and shows it when AdsManager's pacing allows. Its app-open client is set by the
// scene assembly; without one nothing loads.
//
//   OpenAdController& openAds = scene.CreateObject("OpenAdController").AddComponent<OpenAdController>();
//   openAds.client = &houseAppOpenAds;   // not owned

#include "core/Singleton.h"

#include "platform/services/AppOpenAdClient.h"

#include <memory>

namespace rg {

class OpenAdController : public Singleton<OpenAdController> {
public:
    platform::AppOpenAdClient* client = nullptr;
    // The loaded ad, or none.
    std::unique_ptr<platform::AppOpenAd> appOpenAd;

    // Asks for an ad of AdsManager's app-open unit; one request at a time.
    void LoadAppOpenAd();
    bool IsAppOpenAdAvailable() const { return appOpenAd != nullptr; }
    void ShowAdIfAvailable();
    bool IsLoading() const { return loading_; }

    void Start() override;

private:
    bool loading_ = false;
};

}  // namespace rg
