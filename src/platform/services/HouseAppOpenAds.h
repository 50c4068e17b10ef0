#pragma once
// The app-open ad network served by the house-ad network: one adapter, ads loaded for the
// configured app-open unit (portrait only), each shown once as a full-screen card. Its paid
// event is in millionths of the configured currency. Callbacks run at the start of a scene
// frame; those of a card once it has closed.
//
//   HouseAppOpenAds openAds(network);
//   OpenAdController::Instance().client = &openAds;

#include "platform/services/AppOpenAdClient.h"
#include "platform/services/HouseAdNetwork.h"

namespace rg::platform {

class HouseAppOpenAds final : public AppOpenAdClient {
public:
    static constexpr const char* kAdapterName = "HouseAdsAppOpen";
    static constexpr int kUnknownAdUnit = 400;
    static constexpr int kWrongOrientation = 401;
    static constexpr int kAlreadyUsed = 402;

    explicit HouseAppOpenAds(HouseAdNetwork& network);
    ~HouseAppOpenAds() override;
    HouseAppOpenAds(const HouseAppOpenAds&) = delete;
    HouseAppOpenAds& operator=(const HouseAppOpenAds&) = delete;

    void SetAppPausedWhileAdShows(bool paused) override { pausesApp_ = paused; }
    void Initialize(std::function<void(const std::vector<AdapterStatus>&)> onDone) override;
    void LoadAppOpenAd(const std::string& adUnitId, ScreenOrientation orientation, const AdRequest& request,
                       std::function<void(AppOpenAdLoad)> onLoaded) override;

private:
    class Ad;

    HouseAdNetwork& network_;
    bool pausesApp_ = false;
};

}  // namespace rg::platform
