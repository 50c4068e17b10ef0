/*
 * Decides when ads may show, runs them through the mediation SDK and OpenAdController, and reports
 * their revenue. Interstitials and app-open ads must pass remote switches and time gaps; a
 * rewarded video skips the gaps, raises a barrier and stores a complete and a fail action. The
 * SDK's On... callbacks finish what the CheckAndShow methods began. lastTimeShowAds is shared by
 * all three kinds, so a video also holds back the next interstitial, and isIgnorePause keeps
 * pauses during a full-screen ad from counting as the player leaving. BuildAds connects the
 * services that Start needs.
 */
#include "services/AdsManager.h"

#include "core/GamePrefs.h"
#include "core/PopupMessages.h"
#include "core/SaveKeyName.h"
#include "core/Strings.h"
#include "level/LevelManager.h"
#include "services/AnalyticsService.h"
#include "services/OpenAdController.h"
#include "ui/UiManager.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Network.h"
#include "platform/Time.h"
#include "platform/Scene.h"
#include "platform/services/AdNetworkSettings.h"
#include "platform/services/HouseAdServices.h"

#include <fmt/format.h>

#include <utility>

namespace rg {

namespace {

using platform::Log;

// The pacing clocks start this far back, so the first decisions are not held back by them.
constexpr std::int64_t kStartClocksBackTicks = 3600 * DateTime::TicksPerSecond;

// Null means no ad: the error is logged here, so callers just return. `operation` only names the
// caller in that message.
RemoteConfig* Remote(const char* operation) {
    RemoteConfig* remote = AnalyticsService::Instance().remoteConfig.Get();
    if (!remote) Log::Errorf("AdsManager.{}: AnalyticsService.remoteConfig is not set; no ad", operation);
    return remote;
}

}  // namespace

AdsUnitInfo AdsUnitInfo::From(const platform::AdNetworkSettings& settings) {
    return {.sdkKey = settings.sdkKey,
            .BannerAdUnitId = settings.bannerAdUnitId,
            .InterstitialAdUnitId = settings.interstitialAdUnitId,
            .RewardedAdUnitId = settings.rewardedAdUnitId,
            .OpenAdUnitId = settings.openAdUnitId};
}

// An injected clock replaces the system's, and every gap measured through SecondsSince follows it.
DateTime AdsManager::Now() const { return clock ? clock() : DateTime::Now(); }

// Both counts are turned to double before dividing, so fractions of a second survive. If the clock
// is set back the result is negative and stays below any positive limit until time has caught up.
double AdsManager::SecondsSince(const DateTime& time) const {
    return static_cast<double>((Now() - time).count()) / static_cast<double>(DateTime::TicksPerSecond);
}

bool AdsManager::Reachable() const { return isReachable ? isReachable() : platform::Network::IsReachable(); }

void AdsManager::Start() {
    const DateTime now = Now();
    // One hour back: a limit of up to 3600 s is already met at the first check, while a longer one
    // still delays the first ad.
    lastTimeShowAds = DateTime(now.Ticks() - kStartClocksBackTicks, now.Kind());
    lastTimePause = lastTimeShowAds;
    if (platform::Button* close = closeLoadingButton.Get()) {
        // The listener holds a Ref, not `this`, so a click after the manager is gone does nothing.
        platform::Ref<AdsManager> self(this);
        // Drops the listener of an earlier Start, so a repeated call does not leave two on the
        // button.
        close->onClick.RemoveListener(closeListener_);
        closeListener_ = close->onClick.AddListener([self] {
            if (AdsManager* ads = self.Get()) ads->CloseTurnOffRequestBanner();
        });
    }
    // The clocks and the close button are set up before this point, since they do not depend on
    // the SDK.
    if (!mediation) {
        Log::Warning("AdsManager: no ad mediation SDK; no ads this run");
        return;
    }
    // The listener goes in before Init, so the initialization event cannot come too early to be
    // heard.
    mediation->SetListener(this);
    mediation->ValidateIntegration();
    Log::Infof("Ads mediation SDK version {}", mediation->Version());
    AnalyticsService& analytics = AnalyticsService::Instance();
    // A platform name that is already set is kept.
    if (analytics.adPlatform.empty()) analytics.adPlatform = mediation->PlatformName();
    mediation->Init(adsUnitInfo.sdkKey);
}

// Loads the banner and the first interstitial. Later interstitials are requested when one closes
// or when a check finds none ready.
void AdsManager::LoadAds() {
    Log::Trace("Ads LoadAds");
    if (isNotShowAds || !mediation) return;
    mediation->LoadBanner(platform::BannerSize::Standard, platform::BannerPosition::Bottom);
    AnalyticsService::Instance().PushEvent(AnalyticsEventID::AD_BANNER_SHOW);
    LoadInterstitial();
}

void AdsManager::ShowBanner() {
    Log::Trace("Ads ShowBanner");
    if (isNotShowAds || !mediation) return;
    mediation->DisplayBanner();
}

// Hides the banner. There is no isNotShowAds test here, so a banner that is already up can still
// be taken down after ads have been switched off.
void AdsManager::VisibleBanner() {
    if (mediation) mediation->HideBanner();
}

void AdsManager::LoadOpenAds() {
    if (isNotShowAds) return;
    OpenAdController::Instance().LoadAppOpenAd();
}

void AdsManager::LoadInterstitial() {
    AnalyticsService::Instance().PushEvent(AnalyticsEventID::AD_INTERSTITIAL_LOAD);
    // An interstitial raised this flag when it was shown. OnInterstitialClosed comes through here,
    // so from then on pauses count again.
    isIgnorePause = false;
    if (mediation) mediation->LoadInterstitial();
}

void AdsManager::SetLastTimeShowAd() { lastTimeShowAds = Now(); }

// Shows an interstitial if every gate lets it through, otherwise returns quietly; the caller is
// not told which happened. `type` picks the remote switch and names the placement for the SDK.
void AdsManager::CheckAndShowInterstitial(InterAdType type) {
    Log::Trace(std::string("Ads CheckAndShowInterstitial ") + InterAdTypeName(type));
    if (isNotShowAds) return;
    RemoteConfig* remote = Remote("CheckAndShowInterstitial");
    if (!remote) return;
    // The start level itself qualifies: with a setting of 3, level 2 shows nothing and level 3
    // may.
    if (LevelManager::Instance().CurrentLevel() < remote->LevelStartShowInter()) return;
    // All three limits are compared with the same clock, so the largest one decides. With 30, 20
    // and 40 s, an ad 35 s ago still blocks this one.
    const double s = SecondsSince(lastTimeShowAds);
    if (!remote->IsTurnOn(type) || s < remote->TimeBetween2Inter() || s < remote->TimeBetweenInterAndOpenAds() ||
        s < remote->TimeBetweenInterAndVideoReward()) {
        return;
    }
    if (!mediation) return;
    if (!mediation->IsInterstitialReady()) {
        // Dropped, not queued: the next placement may find one ready.
        LoadInterstitial();
        return;
    }
    // Restarted here and again in OnInterstitialClosed, so the gap is finally counted from the
    // closing and not from the opening.
    SetLastTimeShowAd();
    AnalyticsService::Instance().PushEvent(AnalyticsEventID::AD_INTERSTITIAL_SHOW);
    mediation->ShowInterstitial(InterAdTypeName(type));
    // While this is set, OnApplicationPause neither moves lastTimePause nor offers an app-open ad
    // on return, so one ad does not bring on another.
    isIgnorePause = true;
}

// Shows an app-open ad when the switch, the gap since the last ad of any kind and the time since
// the last pause all allow it.
void AdsManager::CheckAndShowOpenAds(OpenAdType type) {
    Log::Trace(std::string("Ads CheckAndShowOpenAds ") + OpenAdPlacementName(type));
    if (isNotShowAds) return;
    if (GamePrefs::GetInt(SaveKeyName::FirstOpened, 0) != 1) {
        // The app's very first start never shows one.
        GamePrefs::SetInt(SaveKeyName::FirstOpened, 1);
        return;
    }
    RemoteConfig* remote = Remote("CheckAndShowOpenAds");
    if (!remote) return;
    const double s = SecondsSince(lastTimeShowAds);
    // Measured from the moment the app went to the background. With a limit of 10 s, a player who
    // comes back after 4 s sees no ad.
    const double p = SecondsSince(lastTimePause);
    if (!remote->IsTurnOn(type) || s < remote->TimeBetweenInterAndOpenAds() || s < remote->TimeBetween2OpenAds() ||
        p < remote->TimeOpenAdsFromBackgroundToForceground()) {
        return;
    }
    OpenAdController& openAds = OpenAdController::Instance();
    // Tested before the clock is restarted, so a missing ad does not use up the gap and hold back
    // the next one.
    if (!openAds.IsAppOpenAdAvailable()) return;
    SetLastTimeShowAd();
    Log::Info(std::string("Show Open Ads ") + OpenAdPlacementName(type));
    openAds.ShowAdIfAvailable();
}

// The SDK is told of each pause and resume, even with ads off. For the pacing, leaving stamps
// lastTimePause and returning asks for an app-open ad, which compares against that stamp.
void AdsManager::OnApplicationPause(bool paused) {
    Log::Trace(fmt::format("AdsManager OnApplicationPause {}", paused));
    if (mediation) mediation->SetPaused(paused);
    if (isNotShowAds || isIgnorePause) return;
    if (paused) {
        lastTimePause = Now();
        Log::Info("<<<<<<<<<<<< Pause");
    } else {
        Log::Info("->>>>>>>>>>>>>>>>>>>>>>>> UnPause - > Show Open Ads >>>>>>>>>>>>>>>");
        CheckAndShowOpenAds(OpenAdType::BackToGame);
    }
}

// Takes one of five ways: ads off grants the reward at once, no SDK refuses at once, a ready video
// is shown, a reachable network starts a wait, and no network brings up a notice. Only the first
// two call an action before returning, apart from a notice that finds no popup.
void AdsManager::CheckAndShowVideoReward(const std::function<void()>& complete, const std::function<void()>& fail) {
    if (isNotShowAds) {
        Log::Trace("Ads CheckAndShowVideoReward: ads are off, granted");
        if (complete) complete();
        return;
    }
    if (!mediation) {
        // Nothing could show a video: refused at once, as a failed show is.
        Log::Trace("Ads CheckAndShowVideoReward: no rewarded video yet");
        if (fail) fail();
        return;
    }
    Log::Trace("Ads CheckAndShowVideoReward");
    // One request at a time: this one replaces a pending one.
    StopRoutine(waitRoutine_);
    waitRoutine_ = {};
    // Blocks input from here on, so each later way out has to lower the barrier: the notice branch
    // below, the end of the wait, or the SDK's rewarded events.
    UiManager::Instance().ShowBarrier();
    // Stored as a pair, overwriting whatever a replaced request had left; the callbacks pick one
    // of the two later.
    completeAction = complete;
    failAction = fail;
    if (mediation->IsRewardedVideoAvailable()) {
        Log::Info("Reward Showing");
        SetLastTimeShowAd();
        ShowVideoReward();
    } else if (Reachable()) {
        SetCloseLoadingButtonShown(false);
        UiManager::Instance().SetStateLoadingBanner(true);
        waitRoutine_ = StartRoutine(WaitForRewardedVideo());
    } else {
        ShowNotice(PopupMessages::NotConnectInternet);
        UiManager::Instance().DisableBarrier();
    }
}

// Needs a mediation object and does not test for it: both callers have just asked it whether a
// video is available. The pause flag set here is cleared when the video closes or fails to show.
void AdsManager::ShowVideoReward() {
    AnalyticsService::Instance().PushEvent(AnalyticsEventID::AD_VIDEO_SHOW);
    mediation->ShowRewardedVideo("");
    isIgnorePause = true;
}

// Polls until a video is ready or the limit is reached. It waits in real time, so a stopped game
// clock does not hold it up.
platform::Routine AdsManager::WaitForRewardedVideo() {
    float timer = 0;
    while (true) {
        if (mediation && mediation->IsRewardedVideoAvailable()) {
            UiManager::Instance().SetStateLoadingBanner(false);
            ShowVideoReward();
            SetCloseLoadingButtonShown(true);
            co_return;
        }
        // Adds one fixed step per pass, so the limit is really a number of passes: at a step of
        // 0.02, a limit of 3 would take about 150.
        timer += platform::Time::FixedDeltaTime();
        co_await platform::WaitRealtime(kWaitPassSeconds);
        if (timer >= kWaitVideoSeconds) {
            UiManager::Instance().SetStateLoadingBanner(false);
            ShowNotice(PopupMessages::HaveNotVideoAds);
            SetCloseLoadingButtonShown(true);
            UiManager::Instance().DisableBarrier();
            co_return;
        }
    }
}

void AdsManager::ShowNotice(const char* message) {
    // The request ends here: "OK" runs its failAction, and no late SDK event runs anything.
    std::function<void()> fail = TakeFail();
    completeAction = nullptr;
    Popup* popup = UiManager::Instance().confirmPopup.Get();
    if (!popup) {
        Log::Error("AdsManager: UiManager.confirmPopup is not set; the notice is skipped");
        // Without a popup there is no "OK" to press, so the request fails right away instead of
        // leaving its caller waiting.
        if (fail) fail();
        return;
    }
    // The fail action now belongs to the popup. The manager's own pair is empty, so a new request
    // can fill it without touching this one.
    popup->ShowConfirmToClose(Strings::Get(PopupMessages::NoticeTitle), Strings::Get(message),
                              Strings::Get(PopupMessages::Ok), std::move(fail));
}

void AdsManager::SetCloseLoadingButtonShown(bool shown) {
    if (platform::Button* close = closeLoadingButton.Get()) close->gameObject().SetActive(shown);
}

void AdsManager::CloseTurnOffRequestBanner() {
    UiManager::Instance().SetStateLoadingBanner(false);
    SetCloseLoadingButtonShown(false);
}

// Hands out the complete action and clears both, so a request runs at most one of its two actions,
// and runs it once. TakeFail mirrors this for the other side.
std::function<void()> AdsManager::TakeComplete() {
    failAction = nullptr;
    return std::exchange(completeAction, nullptr);
}

std::function<void()> AdsManager::TakeFail() {
    std::function<void()> fail = std::exchange(failAction, nullptr);
    completeAction = nullptr;
    return fail;
}

// A valueMicros of 12500 is reported as 0.0125. The amount is logged even when there is no
// attribution service to send it to.
void AdsManager::TrackAppOpenRevenue(const platform::AdValue& value) {
    Log::Info(fmt::format("Received paid event. (currency: {}, value: {}", value.currencyCode, value.valueMicros));
    // Millionths of the currency unit.
    const float revenue = static_cast<float>(value.valueMicros) / 1000000.0f;
    Log::Info(fmt::format("App open ad revenue: raw value {}, revenue {}", value.valueMicros, revenue));
    if (!attribution) return;
    platform::AdRevenue record;
    record.source = appOpenRevenueSource;
    record.revenue = revenue;
    record.currency = value.currencyCode;
    record.adUnit = "app_open";
    attribution->TrackAdRevenue(record);
}

void AdsManager::OnSdkInitialized() {
    Log::Trace("Ads SdkInitializationCompletedEvent");
    isInited = true;
}

void AdsManager::OnImpressionData(const platform::ImpressionData& impression) {
    Log::Trace("Ads ImpressionDataReadyEvent " + impression.Description());
    // Revenue is optional, so it is tested before it is read. An impression without it skips
    // attribution but still reaches analytics below.
    if (attribution && impression.revenue) {
        platform::AdRevenue record;
        record.source = mediationRevenueSource;
        record.revenue = *impression.revenue;
        record.currency = "USD";
        record.adNetwork = impression.adNetwork;
        record.adUnit = impression.adUnit;
        record.placement = impression.placement;
        attribution->TrackAdRevenue(record);
    }
    AnalyticsService::Instance().PushAdImpresstion(impression);
}

void AdsManager::OnRewardedOpened(const platform::AdInfo& ad) {
    Log::Trace("Ads RewardedVideoOnAdOpenedEvent " + ad.Description());
}

// Only logged: the waiting routine polls the SDK for availability and does not depend on this
// event.
void AdsManager::OnRewardedAvailable(const platform::AdInfo& ad) {
    Log::Trace("Ads RewardedVideoOnAdAvailable " + ad.Description());
}

void AdsManager::OnRewardedUnavailable() { Log::Trace("Ads RewardedVideoOnAdUnavailable"); }

// Runs neither action and leaves both stored, so a reward event that arrives after the closing
// still pays out. The gap to the next ad restarts from here.
void AdsManager::OnRewardedClosed(const platform::AdInfo& ad) {
    Log::Trace("Ads ReardedVideoOnAdClosedEvent " + ad.Description());
    UiManager::Instance().DisableBarrier();
    isIgnorePause = false;
    SetLastTimeShowAd();
}

void AdsManager::OnRewardedShowFailed(const platform::AdError& error, const platform::AdInfo& ad) {
    Log::Trace("Ads RewardedVideoOnAdShowFailedEvent " + error.Description() + " " + ad.Description());
    UiManager::Instance().DisableBarrier();
    isIgnorePause = false;
    // Called last, with the barrier down and the pause flag cleared: if the action asks for
    // another video, nothing after it undoes the new request's barrier.
    if (auto fail = TakeFail()) fail();
}

void AdsManager::OnRewardedRewarded(const platform::AdPlacement& placement, const platform::AdInfo& ad) {
    Log::Trace("Ads RewardedVideoOnAdRewardedEvent " + placement.Description() + " " + ad.Description());
    AnalyticsService::Instance().PushEvent(AnalyticsEventID::AD_VIDEO_REWARD);
    // The pair is emptied before the action runs, so a second reward event for the same video
    // grants nothing.
    if (auto complete = TakeComplete()) complete();
    UiManager::Instance().DisableBarrier();
}

void AdsManager::OnRewardedClicked(const platform::AdPlacement& placement, const platform::AdInfo& ad) {
    Log::Trace("Ads RewardedVideoOnAdClickedEvent " + placement.Description() + " " + ad.Description());
    UiManager::Instance().DisableBarrier();
}

void AdsManager::OnInterstitialReady(const platform::AdInfo& ad) {
    Log::Trace("Ads InterstitialOnAdReadyEvent " + ad.Description());
}

// No retry here; the next CheckAndShowInterstitial that passes its gates and finds none ready
// loads again.
void AdsManager::OnInterstitialLoadFailed(const platform::AdError& error) {
    Log::Trace("Ads InterstitialOnAdLoadFailed " + error.Description());
}

void AdsManager::OnInterstitialOpened(const platform::AdInfo& ad) {
    Log::Trace("Ads InterstitialOnAdOpenedEvent " + ad.Description());
}

void AdsManager::OnInterstitialClicked(const platform::AdInfo& ad) {
    Log::Trace("Ads InterstitialOnAdClickedEvent " + ad.Description());
}

void AdsManager::OnInterstitialShowSucceeded(const platform::AdInfo& ad) {
    Log::Trace("Ads InterstitialOnAdShowSucceededEvent " + ad.Description());
}

void AdsManager::OnInterstitialShowFailed(const platform::AdError& error, const platform::AdInfo& ad) {
    Log::Trace("Ads InterstitialOnAdShowFailedEvent " + error.Description() + " " + ad.Description());
}

void AdsManager::OnInterstitialClosed(const platform::AdInfo& ad) {
    Log::Trace("Ads InterstitialOnAdClosedEvent " + ad.Description());
    // Fetches the next one straight away, so it has the whole gap between ads to load, and lets
    // pauses count again.
    LoadInterstitial();
    SetLastTimeShowAd();
}

// The banner events are only logged; no state here depends on them.
void AdsManager::OnBannerLoaded(const platform::AdInfo& ad) { Log::Trace("Ads BannerOnAdLoadedEvent " + ad.Description()); }

void AdsManager::OnBannerLoadFailed(const platform::AdError& error) {
    Log::Trace("Ads BannerOnAdLoadFailedEvent " + error.Description());
}

void AdsManager::OnBannerClicked(const platform::AdInfo& ad) { Log::Trace("Ads BannerOnAdClickedEvent " + ad.Description()); }

void AdsManager::OnBannerScreenPresented(const platform::AdInfo& ad) {
    Log::Trace("Ads BannerOnAdScreenPresentedEvent " + ad.Description());
}

void AdsManager::OnBannerScreenDismissed(const platform::AdInfo& ad) {
    Log::Trace("Ads BannerOnAdScreenDismissedEvent " + ad.Description());
}

void AdsManager::OnBannerLeftApplication(const platform::AdInfo& ad) {
    Log::Trace("Ads BannerOnAdLeftApplicationEvent " + ad.Description());
}

// Makes both ad objects under `parent` and connects them to `services`, which they point into, so
// it has to outlive them. An empty `clock` means system time, and a null closeLoadingButton is
// allowed. The mediation must be in place before Start runs, or Start gives up on ads for the run.
AdsObjects BuildAds(platform::Scene& scene, platform::HouseAdServices& services,
                    platform::Button* closeLoadingButton, std::function<DateTime()> clock,
                    platform::Transform* parent) {
    const platform::AdNetworkSettings& settings = services.network.settings();
    AdsManager& ads = scene.CreateObject("AdsManager", parent).AddComponent<AdsManager>();
    ads.adsUnitInfo = AdsUnitInfo::From(settings);
    ads.mediationRevenueSource = settings.mediationRevenueSource;
    ads.appOpenRevenueSource = settings.appOpenRevenueSource;
    ads.mediation = &services.mediation;
    ads.attribution = &services.attribution;
    ads.closeLoadingButton = closeLoadingButton;
    ads.clock = std::move(clock);
    OpenAdController& openAds = scene.CreateObject("OpenAdController", parent).AddComponent<OpenAdController>();
    openAds.client = &services.appOpen;
    return {ads, openAds};
}

}  // namespace rg
