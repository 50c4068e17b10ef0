#pragma once
// The ad mediation SDK served by the house-ad network: a bottom banner (on screen once loaded,
// until hidden), interstitials loaded on request and rewarded videos that load themselves once
// the SDK is up (and again after each one is used or missed). Every listener call runs at the start of a scene frame; those of a
// full-screen ad come once it has closed. The app key is checked against the configured one and
// never written anywhere.
//
//   HouseAdMediation mediation(network);
//   AdsManager::Instance().mediation = &mediation;

#include "platform/services/AdMediationClient.h"
#include "platform/services/HouseAdNetwork.h"

namespace rg::platform {

class HouseAdMediation final : public AdMediationClient {
public:
    static constexpr const char* kNetworkName = "HouseAds";

    explicit HouseAdMediation(HouseAdNetwork& network);
    ~HouseAdMediation() override;
    HouseAdMediation(const HouseAdMediation&) = delete;
    HouseAdMediation& operator=(const HouseAdMediation&) = delete;

    void SetListener(AdMediationListener* listener) override { listener_ = listener; }
    void ValidateIntegration() override;
    std::string Version() const override { return "1.4.0"; }
    std::string PlatformName() const override { return "house"; }
    void Init(const std::string& appKey) override;
    void SetPaused(bool paused) override;

    void LoadBanner(BannerSize size, BannerPosition position) override;
    void DisplayBanner() override;
    void HideBanner() override;
    void DestroyBanner() override;

    void LoadInterstitial() override;
    bool IsInterstitialReady() const override { return interstitialReady_; }
    void ShowInterstitial(const std::string& placement) override;

    void LoadRewardedVideo() override;
    bool IsRewardedVideoAvailable() const override { return rewardedReady_; }
    void ShowRewardedVideo(const std::string& placement) override;

    bool Initialized() const { return initialized_; }

private:
    template <typename F> void Tell(F&& call) {
        if (listener_) call(*listener_);
    }
    AdInfo InfoOf(AdFormat format, const std::string& placement) const;
    void ReportImpression(AdFormat format, const std::string& placement);
    void StartBannerLoad();
    void StartInterstitialLoad();
    void UpdateBannerOnScreen();

    HouseAdNetwork& network_;
    AdMediationListener* listener_ = nullptr;
    bool initStarted_ = false;
    bool initialized_ = false;

    // Banner: asked for, loaded, meant to be on screen, and whether this load was seen yet.
    bool bannerWanted_ = false;
    bool bannerLoading_ = false;
    bool bannerLoaded_ = false;
    bool bannerDisplayed_ = false;
    bool bannerImpressed_ = false;
    int bannerLoadId_ = 0;

    bool interstitialWanted_ = false;
    bool interstitialLoading_ = false;
    bool interstitialReady_ = false;

    bool rewardedLoading_ = false;
    bool rewardedReady_ = false;
};

}  // namespace rg::platform
