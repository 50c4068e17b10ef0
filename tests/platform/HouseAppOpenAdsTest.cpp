// The app-open ads of the house network: the configured unit only, one card per ad, the pause
// only when asked for, and the paid event in millionths.

#include "HouseAdTestSupport.h"

#include "platform/services/HouseAppOpenAds.h"

#include <gtest/gtest.h>

namespace rg::platform {
namespace {

using testing::HouseAdScene;
using testing::QuickAdSettings;

struct OpenAdScene : HouseAdScene {
    // The base struct is complete before this member is built, so the network already exists here.
    // Members go before the base, so the client and the ad are also destroyed before the network.
    HouseAppOpenAds client{*network};
    std::unique_ptr<AppOpenAd> ad;
    std::optional<AdError> loadError;
    std::optional<AdValue> paid;

    void Load(const std::string& unit, ScreenOrientation orientation = ScreenOrientation::Portrait) {
        // The callback arrives while frames run, so tests call Run before looking at the result.
        // It overwrites both ad and loadError, which leaves nothing from an earlier load.
        client.LoadAppOpenAd(unit, orientation, {}, [this](AppOpenAdLoad load) {
            ad = std::move(load.ad);
            loadError = load.error;
            journal.push_back(ad ? "loaded" : "load failed");
        });
    }
    void ShowWithEvents() {
        AppOpenAdEvents events;
        events.onOpened = [this] { journal.push_back("opened"); };
        events.onImpressionRecorded = [this] { journal.push_back("impression"); };
        events.onPaid = [this](const AdValue& value) {
            paid = value;
            journal.push_back("paid");
        };
        // The game drops the ad from inside its own handler.
        events.onClosed = [this] {
            journal.push_back("closed");
            // Comes last in the handler, because dropping the ad may also destroy the events
            // object that holds this very function.
            ad.reset();
        };
        events.onFailedToPresent = [this](const AdError& e) { journal.push_back("failed " + e.message); };
        // Needs a loaded ad, and the events are set before Show so that none is missed.
        ad->SetEvents(events);
        ad->Show();
    }
};

TEST(HouseAppOpenAds, InitialisesWithOneReadyAdapter) {
    OpenAdScene s;
    std::vector<AdapterStatus> adapters;
    s.client.Initialize([&](const std::vector<AdapterStatus>& a) { adapters = a; });
    // 24 frames, twice the 0.1 seconds that initialising takes in the quick settings.
    s.Run(0.2);
    ASSERT_EQ(adapters.size(), 1u);
    EXPECT_EQ(adapters[0].state, 1);
}

TEST(HouseAppOpenAds, LoadsOnlyThePortraitAdsOfTheConfiguredUnit) {
    struct Case {
        const char* what;
        std::string unit;
        ScreenOrientation orientation;
        int error;  // 0: loads
    };
    // Covers one success and the two kinds of refusal. An empty unit counts as unknown, just like
    // a wrong one.
    const Case cases[] = {
        {"configured unit", "test-app-open", ScreenOrientation::Portrait, 0},
        {"another unit", "ENTER_OPEN_AD_UNIT_ID_HERE", ScreenOrientation::Portrait, HouseAppOpenAds::kUnknownAdUnit},
        {"no unit", "", ScreenOrientation::Portrait, HouseAppOpenAds::kUnknownAdUnit},
        {"landscape", "test-app-open", ScreenOrientation::Landscape, HouseAppOpenAds::kWrongOrientation},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new scene for every case, so one journal line means exactly one callback for this
        // load.
        OpenAdScene s;
        s.Load(c.unit, c.orientation);
        // 72 frames, past the 60 that a successful load needs.
        s.Run(0.6);
        ASSERT_EQ(s.journal.size(), 1u);
        EXPECT_EQ(s.ad != nullptr, c.error == 0);
        EXPECT_EQ(s.loadError ? s.loadError->code : 0, c.error);
        // An empty unit is skipped because searching for an empty text always succeeds at position
        // 0.
        if (s.loadError && !c.unit.empty()) {
            EXPECT_EQ(s.loadError->message.find(c.unit), std::string::npos) << "the unit id is never repeated";
        }
    }
}

TEST(HouseAppOpenAds, ACardPausesTheAppOnlyWhenAskedAndReportsItsRevenueInMillionths) {
    for (const bool pauses : {true, false}) {
        SCOPED_TRACE(pauses ? "pauses" : "does not pause");
        AdNetworkSettings settings = QuickAdSettings();
        settings.appOpen.revenue = 0.0125;
        settings.appOpenCurrency = "EUR";
        OpenAdScene s;
        // OpenAdScene builds its base with the quick settings, so the changed ones are put into
        // the network afterwards, before the load.
        s.network->settings() = settings;
        s.client.SetAppPausedWhileAdShows(pauses);
        s.Load("test-app-open");
        s.Run(0.6);
        ASSERT_TRUE(s.ad);
        s.ShowWithEvents();
        // A single frame has to be enough for the card to come up and for the pause to reach the
        // game.
        s.Run(1.0 / 120);
        ASSERT_TRUE(s.network->IsShowing());
        EXPECT_EQ(s.game->pauses, pauses ? "P" : "");
        // Outlasts the one-second app-open countdown before the close button is tapped.
        s.Run(1.0);
        s.Tap(s.network->Card()->closeButton.Center());
        s.Run(2 / 120.0);
        EXPECT_FALSE(s.network->IsShowing());
        EXPECT_EQ(s.game->pauses, pauses ? "PR" : "");
        EXPECT_FALSE(s.ad) << "dropped from its own closed handler";
        ASSERT_TRUE(s.paid);
        // 0.0125 times 1,000,000 is 12500.
        EXPECT_EQ(s.paid->valueMicros, 12500);
        EXPECT_EQ(s.paid->currencyCode, "EUR");
        // GameProbe writes to the same journal. In the pausing run these last four lines therefore
        // also require "app paused" and "app resumed" to come before all of the ad's events.
        std::vector<std::string> tail(s.journal.end() - 4, s.journal.end());
        EXPECT_EQ(tail, (std::vector<std::string>{"opened", "impression", "paid", "closed"}));
    }
}

TEST(HouseAppOpenAds, AnAdIsShownOnce) {
    OpenAdScene s;
    s.Load("test-app-open");
    s.Run(0.6);
    ASSERT_TRUE(s.ad);
    std::unique_ptr<AppOpenAd> kept;
    AppOpenAdEvents events;
    // No closed handler here, so the ad object outlives its first showing and can be asked to show
    // again.
    events.onFailedToPresent = [&](const AdError& e) { s.journal.push_back("failed " + std::to_string(e.code)); };
    s.ad->SetEvents(events);
    s.ad->Show();
    // 132 frames, past the 120 of the countdown, so the tap on the close button counts.
    s.Run(1.1);
    s.Tap(s.network->Card()->closeButton.Center());
    s.Run(2 / 120.0);
    // The second Show must bring up no card and report kAlreadyUsed through the events set before
    // the first one.
    s.ad->Show();
    s.Run(2 / 120.0);
    EXPECT_FALSE(s.network->IsShowing());
    EXPECT_EQ(s.journal.back(), "failed " + std::to_string(HouseAppOpenAds::kAlreadyUsed));
}

}  // namespace
}  // namespace rg::platform
