#pragma once
// The small start-up component of the developer scenes: it starts the mediation SDK with its
// app key, logs the banner's events, and puts a standard banner at the bottom. The game scene
// uses AdsManager instead; the two would share the SDK's one listener.
//
//   MyAppStart& start = scene.CreateObject("MyAppStart").AddComponent<MyAppStart>();
//   start.mediation = &houseMediation;   // not owned
//   start.appKey = settings.sdkKey;      // from configuration

#include "platform/Component.h"
#include "platform/services/AdMediationClient.h"

#include <string>

namespace rg {

class MyAppStart : public platform::Component, public platform::AdMediationListener {
public:
    platform::AdMediationClient* mediation = nullptr;
    std::string appKey;

    void Awake() override;
    void Start() override;
    void OnApplicationPause(bool paused) override;

    void OnBannerLoaded(const platform::AdInfo& ad) override;
    void OnBannerLoadFailed(const platform::AdError& error) override;
    void OnBannerClicked(const platform::AdInfo& ad) override;
    void OnBannerScreenPresented(const platform::AdInfo& ad) override;
    void OnBannerScreenDismissed(const platform::AdInfo& ad) override;
    void OnBannerLeftApplication(const platform::AdInfo& ad) override;
};

}  // namespace rg
