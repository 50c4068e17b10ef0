#pragma once
// A small start-up component for a developer scene that needs only a banner: it starts the
// mediation SDK with its app key, logs the banner's events, and puts a standard banner at the
// bottom. No scene of this build places it: the game scene starts the SDK through AdsManager
// (the two would share the SDK's one listener), and the demo scene runs without ad services.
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
