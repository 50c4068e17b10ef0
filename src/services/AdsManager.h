#pragma once
// The one door to the advertisements: the bottom banner, interstitials at their placements,
// rewarded videos that pay through a callback, and app-open ads at start-up and on return from
// the background. It paces interstitials and app-open ads by the remote settings and one clock
// of the last ad shown, keeps the player's input behind the barrier while a rewarded video is
// pending, and reports each ad's revenue to attribution and analytics. The ad SDKs are reached
// through the mediation client set here and OpenAdController's app-open client, whose events
// arrive on the main thread; without a mediation client (screen tests) no ad loads and a
// rewarded request fails at once.
//
//   AdsObjects made = BuildAds(scene, houseAdServices, &overlays.loadingBanner.closeButton);
//   made.ads.isNotShowAds = true;   // the designer switch: every ad off

#include "core/DateTime.h"
#include "core/Singleton.h"
#include "services/InterAdType.h"
#include "services/OpenAdType.h"

#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/services/AdMediationClient.h"
#include "platform/services/AppOpenAdClient.h"
#include "platform/services/AttributionClient.h"
#include "platform/ui/Button.h"

#include <functional>
#include <string>

namespace rg::platform {
struct AdNetworkSettings;
struct HouseAdServices;
class Scene;
class Transform;
}

namespace rg {

// The keys and unit ids handed to the ad SDKs; placeholders until configuration fills them.
// Only `sdkKey` and `OpenAdUnitId` are read by code.
struct AdsUnitInfo {
    std::string sdkKey = "APP_KEY";
    std::string BannerAdUnitId = "ENTER_BANNER_AD_UNIT_ID_HERE";
    std::string InterstitialAdUnitId = "ENTER_INTERSTITIAL_AD_UNIT_ID_HERE";
    std::string RewardedAdUnitId = "ENTER_REWARD_AD_UNIT_ID_HERE";
    std::string OpenAdUnitId = "ENTER_OPEN_AD_UNIT_ID_HERE";

    static AdsUnitInfo From(const platform::AdNetworkSettings& settings);
};

class AdsManager : public Singleton<AdsManager>, public platform::AdMediationListener {
public:
    // Designer data.
    AdsUnitInfo adsUnitInfo;
    platform::Ref<platform::Button> closeLoadingButton;
    // All ads off: nothing loads or shows, and every rewarded request is granted at once.
    bool isNotShowAds = false;
    // The attribution service's identifiers of the two SDKs (configuration).
    std::string mediationRevenueSource = "house_mediation";
    std::string appOpenRevenueSource = "house_app_open";

    // The outside services (not owned; used until the last frame); either may be null.
    platform::AdMediationClient* mediation = nullptr;
    platform::AttributionClient* attribution = nullptr;
    // Now, for the pacing clocks; the local wall clock when empty. Tests give a fake one.
    std::function<DateTime()> clock;
    // Whether the device has any network; Network::IsReachable when empty.
    std::function<bool()> isReachable;

    // State.
    DateTime lastTimeShowAds;
    DateTime lastTimePause;
    std::function<void()> completeAction;
    std::function<void()> failAction;
    // A full-screen ad the game asked for is up: its app pause is not a trip to the background.
    bool isIgnorePause = false;
    bool isInited = false;

    // The seconds the rewarded request waits for a video, in passes of this much real time.
    static constexpr float kWaitVideoSeconds = 3.0f;
    static constexpr double kWaitPassSeconds = 0.02;

    // The loading screen, after the first load: the banner, its event, an interstitial.
    void LoadAds();
    // The home screen shows the banner; a level hides it.
    void ShowBanner();
    void VisibleBanner();
    void LoadOpenAds();
    void CheckAndShowOpenAds(OpenAdType type);
    void CheckAndShowInterstitial(InterAdType type);
    // Exactly one of the callbacks runs for each way the request ends (either may be empty); a
    // video closed before its end runs neither.
    void CheckAndShowVideoReward(const std::function<void()>& completeAction,
                                 const std::function<void()>& failAction);
    void SetLastTimeShowAd();
    // The loading banner's close button.
    void CloseTurnOffRequestBanner();
    void LoadInterstitial();
    // The app-open network's paid event, in millionths of its currency.
    void TrackAppOpenRevenue(const platform::AdValue& value);

    DateTime Now() const;
    // Seconds, with their fraction, from `time` to now.
    double SecondsSince(const DateTime& time) const;

    void Start() override;
    void OnApplicationPause(bool paused) override;

    // Mediation SDK events.
    void OnSdkInitialized() override;
    void OnImpressionData(const platform::ImpressionData& impression) override;
    void OnRewardedOpened(const platform::AdInfo& ad) override;
    void OnRewardedAvailable(const platform::AdInfo& ad) override;
    void OnRewardedUnavailable() override;
    void OnRewardedClosed(const platform::AdInfo& ad) override;
    void OnRewardedShowFailed(const platform::AdError& error, const platform::AdInfo& ad) override;
    void OnRewardedRewarded(const platform::AdPlacement& placement, const platform::AdInfo& ad) override;
    void OnRewardedClicked(const platform::AdPlacement& placement, const platform::AdInfo& ad) override;
    void OnInterstitialReady(const platform::AdInfo& ad) override;
    void OnInterstitialLoadFailed(const platform::AdError& error) override;
    void OnInterstitialOpened(const platform::AdInfo& ad) override;
    void OnInterstitialClicked(const platform::AdInfo& ad) override;
    void OnInterstitialShowSucceeded(const platform::AdInfo& ad) override;
    void OnInterstitialShowFailed(const platform::AdError& error, const platform::AdInfo& ad) override;
    void OnInterstitialClosed(const platform::AdInfo& ad) override;
    void OnBannerLoaded(const platform::AdInfo& ad) override;
    void OnBannerLoadFailed(const platform::AdError& error) override;
    void OnBannerClicked(const platform::AdInfo& ad) override;
    void OnBannerScreenPresented(const platform::AdInfo& ad) override;
    void OnBannerScreenDismissed(const platform::AdInfo& ad) override;
    void OnBannerLeftApplication(const platform::AdInfo& ad) override;

private:
    void ShowVideoReward();
    platform::Routine WaitForRewardedVideo();
    // Opens the "Notice" with `message`; "OK" runs the request's failAction.
    void ShowNotice(const char* message);
    void SetCloseLoadingButtonShown(bool shown);
    // The pending request's callback, taken so it runs once.
    std::function<void()> TakeComplete();
    std::function<void()> TakeFail();
    bool Reachable() const;

    platform::RoutineHandle waitRoutine_;
    int closeListener_ = 0;
};

class OpenAdController;

struct AdsObjects {
    AdsManager& ads;
    OpenAdController& openAds;
};

// "AdsManager" and "OpenAdController" on the house-ad services: the keys and unit ids and the
// revenue sources from the network's settings, the attribution file, the loading banner's close
// button. `clock` paces the ads (the wall clock when empty).
AdsObjects BuildAds(platform::Scene& scene, platform::HouseAdServices& services,
                    platform::Button* closeLoadingButton, std::function<DateTime()> clock = {},
                    platform::Transform* parent = nullptr);

}  // namespace rg
