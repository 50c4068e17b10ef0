#pragma once
// The ad mediation SDK as the game uses it: a banner, interstitials, rewarded videos and the
// data of each paid impression. No SDK exists on this machine; a local implementation stands in.
//
// Implementations call the listener on the main thread, from the scene's frame: an SDK whose
// callbacks arrive on threads of its own queues them and hands them over there.

#include "platform/services/AdTypes.h"

#include <string>

namespace rg::platform {

enum class BannerSize { Standard, Large, Adaptive };
enum class BannerPosition { Top, Bottom };

// Overrides what it needs; every method does nothing by default.
class AdMediationListener {
public:
    virtual ~AdMediationListener() = default;

    virtual void OnSdkInitialized() {}
    virtual void OnImpressionData(const ImpressionData& /*impression*/) {}

    virtual void OnRewardedOpened(const AdInfo& /*ad*/) {}
    virtual void OnRewardedAvailable(const AdInfo& /*ad*/) {}
    virtual void OnRewardedUnavailable() {}
    virtual void OnRewardedClosed(const AdInfo& /*ad*/) {}
    virtual void OnRewardedShowFailed(const AdError& /*error*/, const AdInfo& /*ad*/) {}
    virtual void OnRewardedRewarded(const AdPlacement& /*placement*/, const AdInfo& /*ad*/) {}
    virtual void OnRewardedClicked(const AdPlacement& /*placement*/, const AdInfo& /*ad*/) {}

    virtual void OnInterstitialReady(const AdInfo& /*ad*/) {}
    virtual void OnInterstitialLoadFailed(const AdError& /*error*/) {}
    virtual void OnInterstitialOpened(const AdInfo& /*ad*/) {}
    virtual void OnInterstitialClicked(const AdInfo& /*ad*/) {}
    virtual void OnInterstitialShowSucceeded(const AdInfo& /*ad*/) {}
    virtual void OnInterstitialShowFailed(const AdError& /*error*/, const AdInfo& /*ad*/) {}
    virtual void OnInterstitialClosed(const AdInfo& /*ad*/) {}

    virtual void OnBannerLoaded(const AdInfo& /*ad*/) {}
    virtual void OnBannerLoadFailed(const AdError& /*error*/) {}
    virtual void OnBannerClicked(const AdInfo& /*ad*/) {}
    virtual void OnBannerScreenPresented(const AdInfo& /*ad*/) {}
    virtual void OnBannerScreenDismissed(const AdInfo& /*ad*/) {}
    virtual void OnBannerLeftApplication(const AdInfo& /*ad*/) {}
};

class AdMediationClient {
public:
    virtual ~AdMediationClient() = default;

    // Not owned; null stops the calls. Several components may share one listener each in turn.
    virtual void SetListener(AdMediationListener* listener) = 0;

    // Checks that the SDK and its adapters are set up; reports through the log.
    virtual void ValidateIntegration() = 0;
    virtual std::string Version() const = 0;
    // The mediation platform's name for the analytics impression event.
    virtual std::string PlatformName() const = 0;
    // Starts the SDK with the app key from configuration; OnSdkInitialized follows.
    virtual void Init(const std::string& appKey) = 0;
    // The app went to the background (true) or came back (false).
    virtual void SetPaused(bool paused) = 0;

    virtual void LoadBanner(BannerSize size, BannerPosition position) = 0;
    virtual void DisplayBanner() = 0;
    virtual void HideBanner() = 0;
    virtual void DestroyBanner() = 0;

    virtual void LoadInterstitial() = 0;
    virtual bool IsInterstitialReady() const = 0;
    virtual void ShowInterstitial(const std::string& placement) = 0;

    virtual void LoadRewardedVideo() = 0;
    virtual bool IsRewardedVideoAvailable() const = 0;
    virtual void ShowRewardedVideo(const std::string& placement) = 0;
};

}  // namespace rg::platform
