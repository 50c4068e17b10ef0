// The ads' rules over stand-in SDKs: the first launch without an app-open ad, interstitial
// pacing by level, switch and the three time bounds, app pause and resume with the game's own ad
// up, the rewarded flow with its barrier, loading banner, wait and notices and exactly one
// callback per outcome, ads switched off, and the revenue records.

#include "AdsTestSupport.h"

#include "services/MyAppStart.h"

#include <gtest/gtest.h>

namespace rg {
namespace {

using platform::testing::StepFrames;
using platform::testing::StepSeconds;
using testing::AdsGame;

// Both launches run in a fresh game, and only the saved flag, written before the boot reads it,
// differs. The first launch sets the flag itself, so it reads 1 after either one.
TEST(AdsManager, TheFirstLaunchSkipsTheAppOpenAdAndSetsFirstOpenedTheNextOneShowsIt) {
    for (const bool openedBefore : {false, true}) {
        SCOPED_TRACE(openedBefore ? "second launch" : "first launch");
        AdsGame game;
        if (openedBefore) game.Save(SaveKeyName::FirstOpened, 1);
        game.BootWithRemote(3);
        // The ad is available on both launches, so the missing show on the first comes from the
        // rule and not from an ad that failed to load.
        ASSERT_TRUE(game.openAds.IsAppOpenAdAvailable());
        EXPECT_EQ(game.Saved(SaveKeyName::FirstOpened), 1);
        EXPECT_EQ(game.openClient.shows, openedBefore ? 1 : 0);
        EXPECT_EQ(game.log->Count("Show Open Ads OpenApp"), openedBefore ? 1 : 0);
        EXPECT_EQ(game.openClient.lastUnit, "fake-open-unit");
        EXPECT_TRUE(game.openClient.pausesApp);
    }
}

TEST(AdsManager, StartsTheSdkWithTheConfiguredKeyAndTheClocksAnHourBack) {
    AdsGame game;
    game.BootWithRemote(2);
    EXPECT_EQ(game.mediation.appKey, "fake-key");
    EXPECT_EQ(game.mediation.listener, &game.ads);
    // Stops the test before the two indexed reads below if the start-up made fewer calls.
    ASSERT_GE(game.mediation.calls.size(), 2u);
    EXPECT_EQ(game.mediation.calls[0], "validate");
    EXPECT_EQ(game.mediation.calls[1], "init");
    // A lower bound and not an equality, since the boot itself may take time on top of the hour.
    EXPECT_GE(game.ads.SecondsSince(game.ads.lastTimePause), 3600.0);
    // The loading screen loaded the banner, then the interstitial; the home screen shows the banner.
    const auto& calls = game.mediation.calls;
    // Gives the index of a call's first occurrence, or the size of the list when it never came.
    // The check against the size below therefore proves the interstitial was loaded, and the one
    // before it then proves the same for the banner.
    const auto at = [&](const std::string& call) { return std::find(calls.begin(), calls.end(), call) - calls.begin(); };
    EXPECT_LT(at("load banner bottom"), at("load interstitial"));
    EXPECT_LT(at("load interstitial"), static_cast<long>(calls.size()));
    EXPECT_TRUE(game.log->Contains("AD_BANNER_SHOW"));
    EXPECT_TRUE(game.log->Contains("AD_INTERSTITIAL_LOAD"));
    // `calls` is a reference to the live list, so its last entry now is whatever leaving the home
    // screen added.
    game.manager.ChangeHomeToInGame();
    EXPECT_EQ(calls.back(), "hide banner");
}

// Each row boots a new game, sets the remote values and one age for the last ad, then asks for an
// interstitial once. The single clock lastTimeShowAds is measured against all three bounds, so an
// ad needs the age to satisfy the largest of them.
TEST(AdsManager, InterstitialsArePacedByLevelSwitchAndTheThreeTimeBounds) {
    struct Case {
        const char* what;
        int level;
        int turnedOn;
        double secondsSinceLastAd;
        int between2Inter, betweenOpenAds, betweenVideo;
        bool shown;
    };
    // Each refused timing row breaks one bound alone: 44.5 s misses 45 but meets 20 and 30; 48 s
    // meets 45 and 30 but misses 50; 55 s meets 45 and 20 but misses 60. The last row's 60.5 s
    // passes 45, 50 and 60.
    const Case cases[] = {
        {"level 3 below LevelStartShowInter 4", 3, 1, 3600, 45, 20, 30, false},
        {"level 3 below LevelStartShowInter 4, switches off", 3, 0, 3600, 45, 20, 30, false},
        {"at LevelStartShowInter", 4, 1, 3600, 45, 20, 30, true},
        {"switched off", 4, 0, 3600, 45, 20, 30, false},
        {"only a 1 switches it on", 4, 2, 3600, 45, 20, 30, false},
        {"too soon after the last interstitial", 4, 1, 44.5, 45, 20, 30, false},
        {"too soon after an app-open ad", 4, 1, 48, 45, 50, 30, false},
        {"too soon after a video", 4, 1, 55, 45, 20, 60, false},
        {"every bound met", 4, 1, 60.5, 45, 50, 60, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AdsGame game;
        game.BootWithRemote(c.level);
        game.SetRemote(RemoteConfigKeys::LevelStartShowInter, 4);
        game.SetRemote(RemoteConfigKeys::TurnOnInter_NextStation, c.turnedOn);
        game.SetRemote(RemoteConfigKeys::TimeBetween2Inter, c.between2Inter);
        game.SetRemote(RemoteConfigKeys::TimeBetweenInterAndOpenAds, c.betweenOpenAds);
        game.SetRemote(RemoteConfigKeys::TimeBetweenInterAndVideoReward, c.betweenVideo);
        // An interstitial is ready in every row, so a refusal can only come from the pacing rules.
        game.mediation.interstitialReady = true;
        game.ads.lastTimeShowAds = game.SecondsAgo(c.secondsSinceLastAd);
        // Cleared so that its value after the call tells whether this call set it. It must be set
        // only when an ad really goes up, because it makes the next app pause count as the ad's
        // own.
        game.ads.isIgnorePause = false;

        game.ads.CheckAndShowInterstitial(InterAdType::NextStation);
        EXPECT_EQ(game.mediation.Count("show interstitial NextStation"), c.shown ? 1 : 0);
        EXPECT_EQ(game.ads.isIgnorePause, c.shown);
        EXPECT_EQ(game.log->Contains("AD_INTERSTITIAL_SHOW"), c.shown);
        // Showing restarts the clock at once, without waiting for the close, so the age drops from
        // the row's value to zero.
        if (c.shown) {
            EXPECT_NEAR(game.ads.SecondsSince(game.ads.lastTimeShowAds), 0.0, 1e-6);
        }
    }
}

TEST(AdsManager, AnInterstitialNotReadyIsDroppedAndLoadedForNextTime) {
    AdsGame game;
    game.BootWithRemote(4);
    // The boot has already loaded an interstitial, so later loads are counted from here.
    const int loads = game.mediation.Count("load interstitial");
    game.ads.CheckAndShowInterstitial(InterAdType::ContinueGame);
    EXPECT_EQ(game.mediation.Count("load interstitial"), loads + 1);
    EXPECT_EQ(game.mediation.Count("show interstitial ContinueGame"), 0);

    game.mediation.interstitialReady = true;
    game.ads.CheckAndShowInterstitial(InterAdType::ContinueGame);
    ASSERT_EQ(game.mediation.Count("show interstitial ContinueGame"), 1);
    // Closing it loads the next and restarts the clock; the pause it caused is over.
    game.ads.lastTimeShowAds = game.SecondsAgo(100);
    // Showing the ad had already set the clock to now. It was moved 100 seconds back above so that
    // the near-zero age below can only come from the close.
    game.mediation.listener->OnInterstitialClosed({});
    // One load from the request that found nothing ready and one from this close; showing the ad
    // adds none.
    EXPECT_EQ(game.mediation.Count("load interstitial"), loads + 2);
    EXPECT_NEAR(game.ads.SecondsSince(game.ads.lastTimeShowAds), 0.0, 1e-6);
    EXPECT_FALSE(game.ads.isIgnorePause);
}

// Sends the app away and back with nothing, an interstitial or a rewarded video up. Only a long
// enough trip with no ad of the game's own may bring an app-open ad, and only such a trip moves
// lastTimePause.
TEST(AdsManager, AReturnWhileTheGamesOwnAdIsUpShowsNoAppOpenAd) {
    enum class Up { Nothing, Interstitial, RewardedVideo };
    struct Case {
        const char* what;
        Up up;
        double awaySeconds;
        bool appOpenShown;
    };
    const Case cases[] = {
        {"a real trip to the background", Up::Nothing, 100, true},
        {"too short a trip", Up::Nothing, 5, false},
        {"the game's interstitial is up", Up::Interstitial, 100, false},
        {"the game's rewarded video is up", Up::RewardedVideo, 100, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AdsGame game;
        game.Save(SaveKeyName::FirstOpened, 1);
        game.BootWithRemote(4);
        // The boot counts as a second launch here and shows its own app-open ad, which must not be
        // mistaken for one shown on the return.
        game.openClient.shows = 0;
        // With the last ad an hour old, the five-second row is refused for the length of the trip
        // and not for the age of the last ad.
        game.ads.lastTimeShowAds = game.SecondsAgo(3600);
        ASSERT_TRUE(game.openAds.IsAppOpenAdAvailable());
        if (c.up == Up::Interstitial) {
            game.mediation.interstitialReady = true;
            game.ads.CheckAndShowInterstitial(InterAdType::ExitGame);
        } else if (c.up == Up::RewardedVideo) {
            game.mediation.rewardedReady = true;
            // A request may come without callbacks. The video is left open, with no reward or
            // close reported, so it is still up when the pause arrives.
            game.ads.CheckAndShowVideoReward(nullptr, nullptr);
        }
        const DateTime pausedBefore = game.ads.lastTimePause;
        game.ui.scene.SendApplicationPause(true);
        // Moves the game's clock on between the pause and the return without stepping any frames.
        game.skippedSeconds += c.awaySeconds;
        game.ui.scene.SendApplicationPause(false);

        EXPECT_EQ(game.openClient.shows, c.appOpenShown ? 1 : 0);
        EXPECT_EQ(game.log->Contains("Show Open Ads BackToGame"), c.appOpenShown);
        EXPECT_EQ(game.log->Contains("<<<<<<<<<<<< Pause"), c.up == Up::Nothing);
        if (c.up != Up::Nothing) {
            EXPECT_EQ(game.ads.lastTimePause, pausedBefore) << "the ad's pause is not a trip away";
        }
        // The pause is passed on to the SDK even when the game ignores it for its own bookkeeping.
        EXPECT_EQ(game.mediation.Count("paused"), 1) << "the SDK hears every pause";
    }
}

// How one rewarded request ends, and the callbacks that ran.
enum class Ending { Rewarded, RewardedTwice, RewardedAfterClose, ClosedEarly, ShowFailed, NoNetwork, NoVideo, AdsOff };

struct EndingCase {
    const char* what;
    Ending ending;
    int completes;
    int fails;
    const char* notice;  // null: none
};

// Makes one rewarded request per row, plays the SDK's events for that ending, then counts the
// callbacks. A video closed early runs neither callback; each other ending runs exactly one.
TEST(AdsManager, EachRewardedRequestEndsWithExactlyOneCallbackOrNone) {
    const EndingCase cases[] = {
        {"watched", Ending::Rewarded, 1, 0, nullptr},
        {"a late second reward", Ending::RewardedTwice, 1, 0, nullptr},
        {"the reward reported after the close", Ending::RewardedAfterClose, 1, 0, nullptr},
        {"closed before the end", Ending::ClosedEarly, 0, 0, nullptr},
        {"failed to show", Ending::ShowFailed, 0, 1, nullptr},
        {"no network, then OK", Ending::NoNetwork, 0, 1,
         "Please check your internet connection and try again!"},
        {"no video in the wait, then OK", Ending::NoVideo, 0, 1,
         "Have not video ads available, please try again"},
        {"ads off", Ending::AdsOff, 1, 0, nullptr},
    };
    for (const EndingCase& c : cases) {
        SCOPED_TRACE(c.what);
        AdsGame game;
        game.BootWithRemote(2);
        int completes = 0, fails = 0;
        // A video is ready with ads off too, so its absence in that row is due to the switch.
        game.mediation.rewardedReady = c.ending != Ending::NoNetwork && c.ending != Ending::NoVideo;
        game.online = c.ending != Ending::NoNetwork;
        game.ads.isNotShowAds = c.ending == Ending::AdsOff;

        game.ads.CheckAndShowVideoReward([&] { ++completes; }, [&] { ++fails; });
        const bool videoUp = game.mediation.Count("show rewarded") == 1;
        // Relies on the order of Ending: the values up to ShowFailed are those where a video goes
        // up. A new ending has to be placed on the correct side of it.
        EXPECT_EQ(videoUp, c.ending <= Ending::ShowFailed);
        // The barrier is up while a video shows or is waited for. Without a network, or with ads
        // off, the request is settled at once and leaves no barrier.
        EXPECT_EQ(game.Barrier(), videoUp || c.ending == Ending::NoVideo);
        switch (c.ending) {
            case Ending::Rewarded:
                game.mediation.Rewarded();
                game.mediation.RewardedClosed();
                break;
            // After the first reward, neither the second one nor a late show failure may run a
            // callback, so the counts stay at 1 and 0.
            case Ending::RewardedTwice:
                game.mediation.Rewarded();
                game.mediation.Rewarded();
                game.mediation.RewardedClosed();
                game.mediation.RewardedShowFailed();
                break;
            // The close can arrive before the reward, so closing must keep the complete callback
            // for the reward to use.
            case Ending::RewardedAfterClose:
                game.mediation.RewardedClosed();
                game.mediation.Rewarded();
                break;
            case Ending::ClosedEarly: game.mediation.RewardedClosed(); break;
            case Ending::ShowFailed: game.mediation.RewardedShowFailed(); break;
            case Ending::NoNetwork: break;
            // No SDK event comes here; time alone ends the request. At 2.9 s the wait is still on,
            // and by 3.9 s the notice has replaced the loading banner.
            case Ending::NoVideo:
                EXPECT_TRUE(game.LoadingBannerShown());
                EXPECT_FALSE(game.CloseLoadingShown());
                StepSeconds(game.ui.scene, 2.9);
                EXPECT_FALSE(game.NoticeShown()) << "three seconds of waiting";
                StepSeconds(game.ui.scene, 1.0);
                EXPECT_FALSE(game.LoadingBannerShown());
                EXPECT_TRUE(game.CloseLoadingShown());
                break;
            case Ending::AdsOff: break;
        }
        EXPECT_FALSE(game.Barrier());
        EXPECT_EQ(game.NoticeShown(), c.notice != nullptr);
        // Where there is a notice, the fail callback runs from its OK button, so the count is
        // still 0 before the press.
        if (c.notice) {
            EXPECT_EQ(game.NoticeText(), c.notice);
            EXPECT_EQ(fails, 0) << "the failure waits for OK";
            game.PressOk();
        }
        EXPECT_EQ(completes, c.completes);
        EXPECT_EQ(fails, c.fails);
        // A video closed early may still report its reward; every other ending is final.
        EXPECT_EQ(static_cast<bool>(game.ads.completeAction), c.ending == Ending::ClosedEarly);
        if (c.ending == Ending::AdsOff) {
            EXPECT_EQ(game.mediation.Count("show rewarded"), 0);
            EXPECT_FALSE(game.LoadingBannerShown());
        }
    }
}

// Three requests in a row share one manager: the first fails, the second is replaced while
// waiting, the third gets its video. Callbacks left over from an earlier request would show up in
// `heard`.
TEST(AdsManager, AVideoReadyAfterASecondOfWaitingIsShownWithThisRequestsCallbacks) {
    AdsGame game;
    game.BootWithRemote(2);
    std::vector<std::string> heard;
    // An earlier request that failed must not be paid by this one's video.
    game.mediation.rewardedReady = true;
    game.ads.CheckAndShowVideoReward([&] { heard.push_back("first reward"); }, [&] { heard.push_back("first fail"); });
    game.mediation.RewardedShowFailed();
    // One that waits and is replaced before any video comes.
    game.ads.CheckAndShowVideoReward([&] { heard.push_back("second reward"); },
                                     [&] { heard.push_back("second fail"); });
    // Well inside the three-second wait, so the second request is still pending when the third
    // replaces it.
    StepSeconds(game.ui.scene, 0.3);
    const DateTime clockBefore = game.ads.lastTimeShowAds;
    game.ads.CheckAndShowVideoReward([&] { heard.push_back("third reward"); }, [&] { heard.push_back("third fail"); });
    ASSERT_TRUE(game.LoadingBannerShown());

    StepSeconds(game.ui.scene, 1.0);
    // The one show so far is the first request's; a second of waiting has shown nothing new.
    EXPECT_EQ(game.mediation.Count("show rewarded"), 1);
    game.mediation.rewardedReady = true;
    // The wait keeps checking for a video: one that becomes ready is up within 0.05 s, not at the
    // end of the three seconds.
    StepSeconds(game.ui.scene, 0.05);
    EXPECT_EQ(game.mediation.Count("show rewarded"), 2);
    EXPECT_FALSE(game.LoadingBannerShown());
    EXPECT_TRUE(game.CloseLoadingShown());
    EXPECT_TRUE(game.Barrier());
    EXPECT_EQ(game.ads.lastTimeShowAds, clockBefore) << "a video shown after the wait leaves the clock";
    game.mediation.Rewarded();
    game.mediation.RewardedClosed();
    // Runs past the full wait to prove that showing the video ended it; a wait still running would
    // bring up the no-video notice.
    StepSeconds(game.ui.scene, 4);
    // The replaced second request hears nothing at all, neither a reward nor a failure.
    EXPECT_EQ(heard, (std::vector<std::string>{"first fail", "third reward"}));
    EXPECT_FALSE(game.NoticeShown());
}

TEST(AdsManager, TheLoadingBannersCloseButtonHidesItAndItself) {
    AdsGame game;
    game.BootWithRemote(2);
    game.manager.SetStateLoadingBanner(true);
    game.overlays.loadingBanner.closeButton.onClick.Invoke();
    EXPECT_FALSE(game.LoadingBannerShown());
    EXPECT_FALSE(game.CloseLoadingShown());
}

TEST(AdsManager, WithAdsOffTheRevivalAndTheWinBonusAreGrantedAtOnce) {
    AdsGame game;
    // Set before the boot, because the boot is where the banner and the app-open ad would be
    // loaded.
    game.ads.isNotShowAds = true;
    game.BootWithRemote(3);
    EXPECT_EQ(game.openClient.loads, 0) << "no app-open ad is even loaded";
    EXPECT_EQ(game.mediation.Count("load banner bottom"), 0);

    game.EndLevelWith(12, false);
    // The popup opens and is stepped with game time stopped; the scale goes back to 1 before the
    // win screen is tried.
    game.ui.scene.time().SetTimeScale(0);
    game.manager.ShowRevivePopup();
    StepSeconds(game.ui.scene, 0.6);
    game.revival.watchAdsButton->onClick.Invoke();
    EXPECT_TRUE(game.game().isReviveShown);
    EXPECT_FALSE(game.Shown(game.revival));
    EXPECT_FALSE(game.Barrier());

    game.ui.scene.time().SetTimeScale(1);
    ASSERT_TRUE(game.WinWithPointerOnTimesThree(37));
    // Read after the win screen has opened and paid the plain 37, so the button owes only the
    // rest: 37 x 3 - 37 = 74.
    const int coins = game.game().CurrentCoin();
    game.popup.moreRewardButton->onClick.Invoke();
    EXPECT_EQ(game.game().CurrentCoin(), coins + 37 * 3 - 37) << "the multiplied coins are paid";
    EXPECT_EQ(game.mediation.Count("show rewarded"), 0);
}

// Band 2 of [1, 2, 3, 4, 5, 6] under the stopped pointer: 37 x 3 in all, of which opening the
// screen paid 37; then the screen closes the way no-thanks does.
TEST(AdsManager, AWatchedVideoPaysTheWinMultiplierExactlyAndClosesTheScreen) {
    AdsGame game;
    game.BootWithRemote(3);
    ASSERT_TRUE(game.WinWithPointerOnTimesThree(37));
    const int coins = game.game().CurrentCoin();
    // Ready before the press, so the video shows at once with no wait or loading banner.
    game.mediation.rewardedReady = true;
    game.popup.moreRewardButton->onClick.Invoke();
    ASSERT_EQ(game.mediation.Count("show rewarded"), 1);
    EXPECT_EQ(game.game().CurrentCoin(), coins) << "nothing before the video has been watched";
    game.mediation.Rewarded();
    game.mediation.RewardedClosed();
    StepSeconds(game.ui.scene, 0.1);
    // currentRate is the zero-based index of the band, not the multiplier: index 2 holds 3, which
    // gives 111 in all and 74 still to pay.
    EXPECT_EQ(game.popup.currentRate, 2);
    EXPECT_EQ(game.game().CurrentCoin(), coins + 74);
    EXPECT_EQ(game.Saved(SaveKeyName::CurrentCoin), coins + 74);
    EXPECT_FALSE(game.Shown(game.popup));
    EXPECT_TRUE(game.Shown(game.loading)) << "every exit goes through the loading screen";
}

// Feeds one impression from the mediation SDK and one paid event from an app-open ad, and checks
// that each becomes one attribution record with its own source.
TEST(AdsManager, RevenueGoesToAttributionAndAnalytics) {
    AdsGame game;
    game.BootWithRemote(2);
    platform::ImpressionData impression{.adNetwork = "Net",
                                        .adUnit = "interstitial",
                                        .instanceName = "inst",
                                        .placement = "NextStation",
                                        .country = "ZZ",
                                        .precision = "exact",
                                        .revenue = 0.006};
    game.mediation.listener->OnImpressionData(impression);
    ASSERT_EQ(game.attribution.records.size(), 1u);
    // Refers into the list that the app-open event below makes longer, so it is read only before
    // that.
    const platform::AdRevenue& record = game.attribution.records[0];
    EXPECT_EQ(record.source, game.ads.mediationRevenueSource);
    EXPECT_DOUBLE_EQ(record.revenue, 0.006);
    // The impression carries no currency here, so the dollar is filled in by the manager, while
    // the app-open event below keeps its own EUR.
    EXPECT_EQ(record.currency, "USD");
    EXPECT_EQ(record.adNetwork, "Net");
    EXPECT_EQ(record.adUnit, "interstitial");
    EXPECT_EQ(record.placement, "NextStation");
    EXPECT_TRUE(game.log->Contains("ad_impression"));

    game.ads.TrackAppOpenRevenue({.currencyCode = "EUR", .valueMicros = 12500, .precision = 3});
    ASSERT_EQ(game.attribution.records.size(), 2u);
    EXPECT_EQ(game.attribution.records[1].source, game.ads.appOpenRevenueSource);
    // The value arrives in millionths: 12500 / 1,000,000 = 0.0125. The comparison is made in float
    // precision, so rounding to float on the way does not fail it.
    EXPECT_FLOAT_EQ(static_cast<float>(game.attribution.records[1].revenue), 0.0125f);
    EXPECT_EQ(game.attribution.records[1].currency, "EUR");
    EXPECT_TRUE(game.log->Contains("Received paid event. (currency: EUR, value: 12500"));
}

TEST(AdsManager, TheDevelopersStartUpComponentStartsTheSdkAndPutsABannerAtTheBottom) {
    platform::ScopedLogCapture log;
    platform::Scene scene;
    testing::FakeMediation mediation;
    MyAppStart* start = nullptr;
    {
        // The component starts the SDK by the time this scope closes, before any frame. Its
        // mediation and key must therefore be set inside the scope.
        platform::Scene::Assembly assembly(scene);
        start = &scene.CreateObject("MyAppStart").AddComponent<MyAppStart>();
        start->mediation = &mediation;
        start->appKey = "dev-key";
    }
    EXPECT_EQ(mediation.appKey, "dev-key");
    // Here the component itself listens to the SDK, with no ads manager in the scene.
    EXPECT_EQ(mediation.listener, start);
    EXPECT_EQ(mediation.Count("load banner bottom"), 0) << "the banner comes with the first update";
    StepFrames(scene, 1);
    EXPECT_EQ(mediation.Count("load banner bottom"), 1);
    EXPECT_TRUE(log->Contains("Load Banner"));
    // The component also has to pass the app's pause on to the SDK.
    scene.SendApplicationPause(true);
    EXPECT_EQ(mediation.Count("paused"), 1);
}

}  // namespace
}  // namespace rg
