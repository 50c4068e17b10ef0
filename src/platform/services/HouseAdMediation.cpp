/*
 * Carries out the mediation SDK's calls on the house ad network, with flags per format for what is
 * wanted, loading or loaded. Banner and interstitial loads asked for before initialisation ends
 * are remembered and started then; rewarded video loads unasked, and again after each show or
 * failed load. Load callbacks update the flags before they tell the listeners, so a listener can
 * call back in and find them current. Showing an interstitial or rewarded video uses up the loaded
 * ad, while a banner stays loaded until it is destroyed or replaced.
 */
#include "platform/services/HouseAdMediation.h"

#include "platform/Log.h"

namespace rg::platform {

HouseAdMediation::HouseAdMediation(HouseAdNetwork& network) : network_(network) {}

// The closures given to the network capture this object and are registered under it, so they must
// be cancelled before it goes.
HouseAdMediation::~HouseAdMediation() { network_.CancelAll(this); }

void HouseAdMediation::ValidateIntegration() {
    const AdNetworkSettings& s = network_.settings();
    const bool units = !s.bannerAdUnitId.empty() && !s.interstitialAdUnitId.empty() && !s.rewardedAdUnitId.empty();
    Log::Infof("House ads: integration {}: banner, interstitial and rewarded video adapters present; app key {}",
               units ? "complete" : "missing ad units", s.sdkKey.empty() ? "missing" : "configured");
}

void HouseAdMediation::Init(const std::string& appKey) {
    // A repeated call does nothing once a start is under way or done. A refused key leaves the
    // flag unset, so a later call with the right key still works.
    if (initStarted_) return;
    if (appKey.empty() || appKey != network_.settings().sdkKey) {
        // A real SDK refuses an unknown key the same way: it stays down and serves nothing.
        Log::Warning("House ads: the app key given is not the configured one; the SDK stays uninitialised");
        return;
    }
    initStarted_ = true;
    network_.After(this, network_.settings().initSeconds, [this] {
        // Set before the listeners hear of it, so a load they request from that callback starts at
        // once. For an interstitial that start also clears the wanted flag, which keeps the check
        // below from starting a second one.
        initialized_ = true;
        Tell([](AdMediationListener& l) { l.OnSdkInitialized(); });
        if (bannerWanted_) StartBannerLoad();
        if (interstitialWanted_) StartInterstitialLoad();
        LoadRewardedVideo();
    });
}

void HouseAdMediation::SetPaused(bool paused) {
    Log::Trace(paused ? "House ads: app paused" : "House ads: app resumed");
}

AdInfo HouseAdMediation::InfoOf(AdFormat format, const std::string& placement) const {
    return {.adNetwork = kNetworkName,
            .adUnit = std::string(AdFormatName(format)),
            .placement = placement,
            .instanceName = "house_" + std::string(AdFormatName(format))};
}

void HouseAdMediation::ReportImpression(AdFormat format, const std::string& placement) {
    ImpressionData impression{.adNetwork = kNetworkName,
                              .adUnit = std::string(AdFormatName(format)),
                              .instanceName = "house_" + std::string(AdFormatName(format)),
                              .placement = placement,
                              .country = "ZZ",
                              .precision = "exact",
                              .revenue = network_.settings().Of(format).revenue};
    Tell([&](AdMediationListener& l) { l.OnImpressionData(impression); });
}

void HouseAdMediation::LoadBanner(BannerSize /*size*/, BannerPosition /*position*/) {
    // The house network has one banner shape: full width at the bottom. A loaded banner shows
    // until it is hidden.
    DestroyBanner();
    // Must follow DestroyBanner, which clears this flag. Setting the displayed flag as well
    // overrides an earlier HideBanner.
    bannerWanted_ = true;
    bannerDisplayed_ = true;
    if (initialized_) StartBannerLoad();
}

void HouseAdMediation::StartBannerLoad() {
    bannerLoading_ = true;
    // Marks this load as the current one. If load 2 is still under way when LoadBanner is called
    // again, DestroyBanner moves the counter to 3 and the new load takes 4, so the answer carrying
    // 2 is ignored.
    const int id = ++bannerLoadId_;
    network_.Load(this, AdFormat::Banner, [this, id](const std::optional<AdError>& error) {
        if (id != bannerLoadId_) return;  // destroyed or reloaded meanwhile
        bannerLoading_ = false;
        if (error) {
            Tell([&](AdMediationListener& l) { l.OnBannerLoadFailed(*error); });
            return;
        }
        bannerLoaded_ = true;
        // Each loaded banner reports one impression, however often it is hidden and shown again.
        bannerImpressed_ = false;
        Tell([&](AdMediationListener& l) { l.OnBannerLoaded(InfoOf(AdFormat::Banner, "")); });
        // Comes after the listeners are told, so one that hides the banner from its callback keeps
        // it off the screen.
        UpdateBannerOnScreen();
    });
}

void HouseAdMediation::DisplayBanner() {
    bannerDisplayed_ = true;
    UpdateBannerOnScreen();
}

void HouseAdMediation::HideBanner() {
    bannerDisplayed_ = false;
    UpdateBannerOnScreen();
}

void HouseAdMediation::DestroyBanner() {
    bannerWanted_ = bannerLoading_ = bannerLoaded_ = false;
    ++bannerLoadId_;
    UpdateBannerOnScreen();
}

// Brings the screen in line with the loaded and displayed flags; the other banner methods change
// flags and then call this. DisplayBanner before a load has finished thus only records the wish,
// and the load callback shows the banner.
void HouseAdMediation::UpdateBannerOnScreen() {
    if (!bannerLoaded_ || !bannerDisplayed_) {
        network_.HideBanner();
        return;
    }
    if (network_.BannerShown()) return;
    network_.ShowBanner(this, [this] {
        Tell([&](AdMediationListener& l) { l.OnBannerClicked(InfoOf(AdFormat::Banner, "")); });
    });
    if (!bannerImpressed_) {
        // Set before the report is posted, so hiding and showing the banner in between cannot
        // queue a second one.
        bannerImpressed_ = true;
        network_.Post(this, [this] { ReportImpression(AdFormat::Banner, ""); });
    }
}

void HouseAdMediation::LoadInterstitial() {
    // A loaded ad is kept until shown, so asking again announces the same one without a new load.
    if (interstitialReady_) {
        network_.Post(this, [this] {
            Tell([&](AdMediationListener& l) { l.OnInterstitialReady(InfoOf(AdFormat::Interstitial, "")); });
        });
        return;
    }
    interstitialWanted_ = true;
    // A request made during a running load starts no other; the answer to the running one serves
    // both.
    if (initialized_ && !interstitialLoading_) StartInterstitialLoad();
}

void HouseAdMediation::StartInterstitialLoad() {
    interstitialWanted_ = false;
    interstitialLoading_ = true;
    network_.Load(this, AdFormat::Interstitial, [this](const std::optional<AdError>& error) {
        interstitialLoading_ = false;
        if (error) {
            Tell([&](AdMediationListener& l) { l.OnInterstitialLoadFailed(*error); });
            return;
        }
        interstitialReady_ = true;
        Tell([&](AdMediationListener& l) { l.OnInterstitialReady(InfoOf(AdFormat::Interstitial, "")); });
    });
}

void HouseAdMediation::ShowInterstitial(const std::string& placement) {
    // Copied into the closures below, which run after this call's arguments may be gone.
    const AdInfo info = InfoOf(AdFormat::Interstitial, placement);
    if (!interstitialReady_) {
        network_.Post(this, [this, info] {
            Tell([&](AdMediationListener& l) {
                l.OnInterstitialShowFailed(AdError{HouseAdNetwork::kNoFill, "no interstitial loaded"}, info);
            });
        });
        return;
    }
    // Cleared before showing and not restored if the show fails, so the ad is spent either way and
    // the game has to call LoadInterstitial for the next.
    interstitialReady_ = false;
    HouseAdShowEvents events;
    events.onOpened = [this, info] {
        Tell([&](AdMediationListener& l) { l.OnInterstitialOpened(info); });
        ReportImpression(AdFormat::Interstitial, info.placement);
        Tell([&](AdMediationListener& l) { l.OnInterstitialShowSucceeded(info); });
    };
    events.onShowFailed = [this, info](const AdError& error) {
        Tell([&](AdMediationListener& l) { l.OnInterstitialShowFailed(error, info); });
    };
    events.onClicked = [this, info] { Tell([&](AdMediationListener& l) { l.OnInterstitialClicked(info); }); };
    events.onClosed = [this, info] { Tell([&](AdMediationListener& l) { l.OnInterstitialClosed(info); }); };
    network_.Show(this, AdFormat::Interstitial, placement, std::move(events), true);
}

void HouseAdMediation::LoadRewardedVideo() {
    // Initialisation, the retry timer and the end of a show all call this without checking first.
    // The guard keeps one load or one ready video at a time, so a retry that fires during another
    // load does nothing.
    if (!initialized_ || rewardedLoading_ || rewardedReady_) return;
    rewardedLoading_ = true;
    network_.Load(this, AdFormat::Rewarded, [this](const std::optional<AdError>& error) {
        rewardedLoading_ = false;
        if (error) {
            Tell([](AdMediationListener& l) { l.OnRewardedUnavailable(); });
            // Any load error leads here, not just a missing fill, and there is no limit on
            // attempts. With the default of 3 seconds, a network that keeps failing is asked again
            // 3 seconds after each failure.
            network_.After(this, network_.settings().rewardedRetrySeconds, [this] { LoadRewardedVideo(); });
            return;
        }
        rewardedReady_ = true;
        Tell([&](AdMediationListener& l) { l.OnRewardedAvailable(InfoOf(AdFormat::Rewarded, "")); });
    });
}

void HouseAdMediation::ShowRewardedVideo(const std::string& placement) {
    const AdInfo info = InfoOf(AdFormat::Rewarded, placement);
    if (!rewardedReady_) {
        network_.Post(this, [this, info] {
            Tell([&](AdMediationListener& l) {
                l.OnRewardedShowFailed(AdError{HouseAdNetwork::kNoFill, "no rewarded video loaded"}, info);
            });
        });
        return;
    }
    rewardedReady_ = false;
    // The video is spent from here on, and its replacement is not requested until this show closes
    // or fails.
    network_.Post(this, [this] { Tell([](AdMediationListener& l) { l.OnRewardedUnavailable(); }); });
    HouseAdShowEvents events;
    events.onOpened = [this, info] {
        Tell([&](AdMediationListener& l) { l.OnRewardedOpened(info); });
        ReportImpression(AdFormat::Rewarded, info.placement);
    };
    events.onShowFailed = [this, info](const AdError& error) {
        Tell([&](AdMediationListener& l) { l.OnRewardedShowFailed(error, info); });
        LoadRewardedVideo();
    };
    // The fallback name goes into the reward only; the ad info in the same callbacks keeps the
    // empty placement.
    const AdPlacement reward{.name = placement.empty() ? "DefaultRewardedVideo" : placement,
                             .rewardName = "Reward",
                             .rewardAmount = 1};
    events.onRewarded = [this, reward, info] { Tell([&](AdMediationListener& l) { l.OnRewardedRewarded(reward, info); }); };
    events.onClicked = [this, reward, info] { Tell([&](AdMediationListener& l) { l.OnRewardedClicked(reward, info); }); };
    events.onClosed = [this, info] {
        Tell([&](AdMediationListener& l) { l.OnRewardedClosed(info); });
        // Closing starts the next load whether or not the reward was earned.
        LoadRewardedVideo();
    };
    network_.Show(this, AdFormat::Rewarded, placement, std::move(events), true);
}

}  // namespace rg::platform
