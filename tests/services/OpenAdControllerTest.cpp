// The app-open ad holder: the adapters' start-up lines, the configured unit, one ad at a time,
// the next loaded after each use or failure, and the paid event's revenue.

#include "AdsTestSupport.h"

#include <gtest/gtest.h>

namespace rg {
namespace {

using testing::AdsGame;

TEST(OpenAdController, StartsTheNetworkPausingTheAppAndLoadsOneAdOfTheConfiguredUnit) {
    AdsGame game;
    game.BootWithRemote(2);
    EXPECT_TRUE(game.openClient.pausesApp);
    EXPECT_TRUE(game.log->Contains("Adapter: FakeAdapter is initialized."));
    EXPECT_TRUE(game.log->Contains("Adapter: SleepyAdapter not ready."));
    EXPECT_EQ(game.openClient.lastUnit, "fake-open-unit");
    EXPECT_EQ(game.openClient.loads, 1) << "asked by the screens and after the start-up, one ad is held";
    // While an ad is held, a further request returns without reaching the client, which the
    // unchanged count shows.
    game.openAds.LoadAppOpenAd();
    EXPECT_EQ(game.openClient.loads, 1);
}

// The closed and the failed ad each get a fresh game, so that counts and log lines do not mix. A
// third game at the end covers a load that brings no ad.
TEST(OpenAdController, AnAdIsDroppedAndTheNextLoadedAfterUseOrFailure) {
    for (const bool presented : {true, false}) {
        SCOPED_TRACE(presented ? "closed" : "failed to present");
        AdsGame game;
        // This has to be saved before the boot, which then shows an ad by itself; the next check
        // requires that one show.
        game.Save(SaveKeyName::FirstOpened, 1);
        game.BootWithRemote(2);
        ASSERT_EQ(game.openClient.shows, 1);
        // The count after the boot is the base line, so the test asks for exactly one more load
        // whatever the boot needed.
        const int loads = game.openClient.loads;
        // Taken before its events are fired, because they make the controller load the next ad.
        testing::FakeAppOpenAd* ad = game.openClient.lastAd;
        ASSERT_TRUE(ad);
        if (presented) {
            ad->events.onOpened();
            ad->events.onImpressionRecorded();
            // Micros are millionths, so 5000 stands for 0.005 USD. This event alone accounts for
            // the one attribution record expected below; the failed ad earns none.
            ad->events.onPaid({.currencyCode = "USD", .valueMicros = 5000, .precision = 3});
            ad->events.onClosed();
        } else {
            ad->events.onFailedToPresent({7, "busy"});
        }
        EXPECT_EQ(game.openClient.loads, loads + 1);
        // The replacement is already held, since the fake network fills each request unless told
        // otherwise, as in the last game.
        EXPECT_TRUE(game.openAds.IsAppOpenAdAvailable());
        EXPECT_EQ(game.log->Contains("Closed app open ad"), presented);
        EXPECT_EQ(game.log->Contains("Failed to present the ad (reason: busy)"), !presented);
        EXPECT_EQ(game.attribution.records.size(), presented ? 1u : 0u);
    }
    AdsGame game;
    game.openClient.fills = false;
    game.BootWithRemote(2);
    EXPECT_FALSE(game.openAds.IsAppOpenAdAvailable());
    EXPECT_TRUE(game.log->Contains("Failed to load the ad. (reason: no fill)"));
}

}  // namespace
}  // namespace rg
