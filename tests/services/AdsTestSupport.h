/*
 * The fakes note the calls they receive, and the fixture plugs them into an AdsManager and an
 * OpenAdController living in the same scene as the result screens. Control leaves through those
 * two components into the fakes. It comes back either through the mediation listener, when a test
 * fires an event, or through the app-open callbacks, which run inside the call itself. Remote
 * settings exist only once BootWithRemote has run, so SetRemote comes after it.
 */
#pragma once
// The booted game of the result-screen tests with the ads wired as the game wires them, over
// stand-ins for the SDKs that the test drives by hand: a mediation SDK whose readiness the test
// sets and whose events it fires, an app-open network that answers at once, an attribution
// service that keeps its records. The pacing clock is the scene's real time from a fixed date.

#include "ui/WinPopupTestSupport.h"

#include "core/DateTime.h"
#include "services/AdsManager.h"
#include "services/OpenAdController.h"

#include "platform/Log.h"
#include "platform/services/AdMediationClient.h"
#include "platform/services/AppOpenAdClient.h"
#include "platform/services/AttributionClient.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace rg::testing {

class FakeMediation final : public platform::AdMediationClient {
public:
    // Null until SetListener is called. The event helpers below dereference it unchecked, so the
    // game must have registered before a test fires one.
    platform::AdMediationListener* listener = nullptr;
    // A show uses up readiness and a load does not bring it back, so a test sets the flag again
    // before each further ad.
    bool interstitialReady = false;
    bool rewardedReady = false;
    std::vector<std::string> calls;
    std::string appKey;

    void SetListener(platform::AdMediationListener* l) override { listener = l; }
    void ValidateIntegration() override { calls.push_back("validate"); }
    std::string Version() const override { return "9.9"; }
    std::string PlatformName() const override { return "fake"; }
    void Init(const std::string& key) override {
        appKey = key;
        calls.push_back("init");
    }
    void SetPaused(bool paused) override { calls.push_back(paused ? "paused" : "resumed"); }
    void LoadBanner(platform::BannerSize, platform::BannerPosition position) override {
        // The size is not recorded, and a position other than Bottom is logged as top.
        calls.push_back(position == platform::BannerPosition::Bottom ? "load banner bottom" : "load banner top");
    }
    void DisplayBanner() override { calls.push_back("display banner"); }
    void HideBanner() override { calls.push_back("hide banner"); }
    void DestroyBanner() override { calls.push_back("destroy banner"); }
    void LoadInterstitial() override { calls.push_back("load interstitial"); }
    bool IsInterstitialReady() const override { return interstitialReady; }
    void ShowInterstitial(const std::string& placement) override {
        interstitialReady = false;
        // The placement is part of the entry, so Count needs the full text including it; the
        // rewarded entry leaves its placement out.
        calls.push_back("show interstitial " + placement);
    }
    void LoadRewardedVideo() override { calls.push_back("load rewarded"); }
    bool IsRewardedVideoAvailable() const override { return rewardedReady; }
    void ShowRewardedVideo(const std::string&) override {
        rewardedReady = false;
        calls.push_back("show rewarded");
    }
    // Compares whole entries and adds each match as 0 or 1: "load rewarded", "init", "load
    // rewarded" gives 2 for "load rewarded" and 0 for "load".
    int Count(const std::string& call) const {
        int n = 0;
        for (const auto& c : calls) n += c == call;
        return n;
    }

    // The SDK's answers, as the game hears them.
    void Rewarded() { listener->OnRewardedRewarded({"DefaultRewardedVideo", "Reward", 1}, {}); }
    // Kept apart from Rewarded so that a test picks the order of the two events, or closes the
    // video without a reward.
    void RewardedClosed() { listener->OnRewardedClosed({}); }
    void RewardedShowFailed() { listener->OnRewardedShowFailed({520, "failed"}, {}); }
};

class FakeAppOpenAd final : public platform::AppOpenAd {
public:
    explicit FakeAppOpenAd(int& shows) : shows_(shows) {}
    void SetEvents(platform::AppOpenAdEvents e) override { events = std::move(e); }
    void Show() override { ++shows_; }
    platform::AppOpenAdEvents events;

private:
    // Refers to the client's own counter, so the total spans all its ads and outlives each one;
    // the client must outlive its ads.
    int& shows_;
};

class FakeAppOpenClient final : public platform::AppOpenAdClient {
public:
    bool pausesApp = false;
    bool fills = true;
    int loads = 0;
    int shows = 0;
    std::string lastUnit;
    // Not owned: the ad belongs to whoever took the load result, and this pointer dangles once
    // they drop it. A load without fill leaves the earlier pointer in place.
    FakeAppOpenAd* lastAd = nullptr;

    void SetAppPausedWhileAdShows(bool paused) override { pausesApp = paused; }
    void Initialize(std::function<void(const std::vector<platform::AdapterStatus>&)> onDone) override {
        // Runs before Initialize returns, so the caller must be ready for the answer when it makes
        // the call.
        onDone({{"FakeAdapter", 1, ""}, {"SleepyAdapter", 0, ""}});
    }
    void LoadAppOpenAd(const std::string& unit, platform::ScreenOrientation, const platform::AdRequest&,
                       std::function<void(platform::AppOpenAdLoad)> onLoaded) override {
        // Counted before the fill check, so failed loads are included.
        ++loads;
        lastUnit = unit;
        if (!fills) {
            onLoaded({nullptr, platform::AdError{3, "no fill"}});
            return;
        }
        auto ad = std::make_unique<FakeAppOpenAd>(shows);
        // Taken before the move below, which leaves the local pointer empty.
        lastAd = ad.get();
        onLoaded({std::move(ad), std::nullopt});
    }
};

class RecordingAttribution final : public platform::AttributionClient {
public:
    std::vector<platform::AdRevenue> records;
    void TrackAdRevenue(const platform::AdRevenue& revenue) override { records.push_back(revenue); }
};

class AdsGame : public ResultScreens {
public:
    AdsGame() {
        ads.mediation = &mediation;
        ads.attribution = &attribution;
        ads.adsUnitInfo.sdkKey = "fake-key";
        ads.adsUnitInfo.OpenAdUnitId = "fake-open-unit";
        ads.closeLoadingButton = &overlays.loadingBanner.closeButton;
        // Both callbacks read the fixture at each call, so a change to skippedSeconds or online
        // takes effect at the next question without rewiring.
        ads.clock = [this] { return Now(); };
        ads.isReachable = [this] { return online; };
        openAds.client = &openClient;
    }

    // With 2.5 s on the scene's clock and skippedSeconds at 60, this is base plus 62.5 s, or
    // 10:01:02.5.
    DateTime Now() const {
        const double seconds = ui.scene.time().RealTime() + skippedSeconds;
        return DateTime(base.Ticks() + std::llround(seconds * DateTime::TicksPerSecond), DateTimeKind::Local);
    }
    DateTime SecondsAgo(double seconds) const {
        return DateTime(Now().Ticks() - std::llround(seconds * DateTime::TicksPerSecond), DateTimeKind::Local);
    }

    // Boots to the home screen at `level` with the shipped remote settings, set before the
    // loading screen opens the game.
    void BootWithRemote(int level) {
        Save(SaveKeyName::CurrentLevel, level);
        Save(SaveKeyName::TutorialShowed, 1);
        Save(SaveKeyName::CurrentCoin, kStartCoins);
        Save(SaveKeyName::CurrentEgg, kStartEggs);
        DataProblems problems;
        auto defaults = RemoteConfig::LoadDefaults(platform::AssetDir() + "/data/remote_config.json", problems);
        // A failed assertion leaves only this helper, not the calling test, and remote is then
        // still null.
        ASSERT_TRUE(defaults);
        remote = &BuildRemoteConfig(ui.scene, std::move(*defaults));
        AnalyticsService::Instance().remoteConfig = remote;
        BootToEnd();
        manager.winPopup = &popup;
        manager.revivalPopup = &revival;
    }
    void SetRemote(RemoteConfigKeys key, int value) {
        // The key's enum value is the index into infos, so the two must keep the same order.
        remote->infos[static_cast<std::size_t>(key)].value = value;
    }
    // A won level of `coins` on the result screen, its sliding pointer stopped on band 2 (x3) of
    // [1, 2, 3, 4, 5, 6]; says whether the pointer got there. Opening the screen pays `coins`.
    bool WinWithPointerOnTimesThree(int coins) {
        Save(SaveKeyName::FreeMoreRewardTutorial, 1);
        EndLevelWith(coins, false);
        popup.Show(true);
        StepPastCountUp();
        return StepPointerInto(0.44f, 0.5f);
    }
    bool LoadingBannerShown() const { return overlays.loadingBanner.panel.activeSelf(); }
    bool CloseLoadingShown() const { return overlays.loadingBanner.closeButton.gameObject().activeSelf(); }
    bool NoticeShown() const { return overlays.popup.gameObject().activeSelf(); }
    std::string NoticeText() const {
        // An unset text reads as empty, so a comparison fails in the test instead of crashing it.
        const platform::Text* text = overlays.popup.contentText.Get();
        return text ? text->text : "";
    }
    // Invokes the click handler directly, without a touch, so it does not show that the button can
    // be reached on screen.
    void PressOk() {
        platform::Button* ok = ButtonLabelled(overlays.popup, "OK");
        ASSERT_NE(ok, nullptr);
        ok->onClick.Invoke();
    }

    // Declared before the ad components so that it already captures while they are created.
    platform::ScopedLogCapture log;
    FakeMediation mediation;
    FakeAppOpenClient openClient;
    RecordingAttribution attribution;
    // Starting at 10:00 leaves fourteen hours before the date changes, which matters when a test
    // skips time.
    DateTime base{2026, 12, 23, 10, 0, 0, DateTimeKind::Local};
    bool online = true;
    // Time the app spent away from the scene's clock (in the background).
    double skippedSeconds = 0;
    RemoteConfig* remote = nullptr;
    // The scene owns both components. These initialisers run before the constructor's body, which
    // is why the body can wire them.
    AdsManager& ads = ui.scene.CreateObject("AdsManager").AddComponent<AdsManager>();
    OpenAdController& openAds = ui.scene.CreateObject("OpenAdController").AddComponent<OpenAdController>();
};

}  // namespace rg::testing
