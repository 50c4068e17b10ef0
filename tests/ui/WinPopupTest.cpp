// The result screen: coins and the egg credited when it opens in both layouts, the count-up, the
// pointer's bands, the multiplier paid over what was credited, the first win's free multiplier
// and its saved flag, no thanks with its interstitial rule, and the lose layout's replay.
#include "WinPopupTestSupport.h"

#include <gtest/gtest.h>

namespace rg {
namespace {

using platform::testing::StepFrames;
using platform::testing::StepSeconds;
using rg::testing::TapOn;

// Checks the result screen at two depths: the band calculation alone on plain numbers, then the
// whole screen in a booted game. A screen test boots at a chosen level, sets what the level
// earned, calls Show, and compares balances, saved values, texts and log lines. Show itself
// credits the coins, so later payments are measured against a balance that already holds them. On
// a win, the lower part with its buttons appears only when the count-up is over, so tests step
// past it before tapping.
TEST(WinPopupBands, FifthsOfTheScaleAndTheEndPointAlone) {
    struct Case {
        float share;
        int band;
    };
    const float start = -410, end = 410;
    // Lower edges belong to the upper band: 0.2 is already band 1. For 0.45, x is -410 + 820 x
    // 0.45 = -41, in the third fifth, so band 2.
    for (const Case c : {Case{0, 0}, Case{0.199f, 0}, Case{0.2f, 1}, Case{0.45f, 2}, Case{0.79f, 3}, Case{0.8f, 4},
                         Case{0.999f, 4}, Case{1, 5}}) {
        // The end is passed as it is, not computed, because band 5 needs x to equal it and
        // rounding could miss it.
        const float x = c.share == 1 ? end : start + (end - start) * c.share;
        EXPECT_EQ(WinPopup::BandAt(x, start, end), c.band) << c.share;
    }
    EXPECT_EQ(WinPopup::BandAt(3, 3, 3), -1) << "two ends at one x give no band";
}

class WinPopupTest : public ::testing::Test, public rg::testing::ResultScreens {
protected:
    // Built after the base classes, so it misses the building of the screens but catches
    // everything from BootAt on.
    platform::ScopedLogCapture log;
};

TEST_F(WinPopupTest, AWinCreditsTheCoinsAtOnceCountsThemUpAndNoThanksPaysNothingMore) {
    // Level 3 is past the free multiplier offered at level 2, yet not past the interstitial's
    // first level.
    BootAt(3);
    EndLevelWith(37, false);
    popup.Show(true);

    // Checked before any frame runs: 100 + 37 = 137 is in the balance and in the save while the
    // display has still to count up.
    EXPECT_EQ(game().CurrentCoin(), kStartCoins + 37);
    EXPECT_EQ(Saved(SaveKeyName::CurrentCoin), kStartCoins + 37);
    EXPECT_EQ(popup.titleText->text, "胜利");
    EXPECT_TRUE(popup.mainWin->activeSelf());
    EXPECT_TRUE(popup.halo->activeSelf());
    EXPECT_FALSE(popup.mainLose->activeSelf());
    EXPECT_FALSE(popup.replayButton->gameObject().activeSelf());
    EXPECT_FALSE(popup.lostEggText->gameObject().activeSelf()) << "no egg was dropped";
    EXPECT_TRUE(popup.winFx->isPlaying());
    EXPECT_EQ(log->Count("Play sound Win"), 1);
    EXPECT_EQ(log->Count("Play sound Firework"), 1);
    EXPECT_EQ(popup.lostCoinWithRateText->text, "37<sprite=1>") << "the pointer starts in band 0";
    EXPECT_EQ(Saved(SaveKeyName::FreeMoreRewardTutorial), 1) << "a first win screen past level 2 ends the offer";

    ui.Frame();
    EXPECT_LT(popup.lostCoin, 37) << "the coins count up";
    // The lower part, with the pointer and buttons, waits for the count-up to end.
    EXPECT_FALSE(popup.botObj->activeSelf());
    StepPastCountUp();
    EXPECT_EQ(popup.lostCoin, 37);
    EXPECT_EQ(popup.lostCoinText->text, "37<sprite=1>");
    EXPECT_TRUE(VideoIconShown());

    EXPECT_FALSE(popup.noThankButton->gameObject().activeSelf());
    // The layout's delay is 1.5 s. StepPastCountUp ran about 0.05 s over, so this reaches about
    // 1.45 s, just short, and the 0.15 s below takes it to about 1.6 s.
    StepSeconds(ui.scene, 1.4);
    EXPECT_FALSE(popup.noThankButton->gameObject().activeSelf()) << "shown only after its delay";
    StepSeconds(ui.scene, 0.15);
    ASSERT_TRUE(popup.noThankButton->gameObject().activeSelf());

    TapOn(ui, *popup.noThankButton);
    EXPECT_FALSE(Shown(popup));
    EXPECT_TRUE(Shown(loading)) << "every exit goes through the loading screen";
    // Still 137: the coins were paid on opening, and leaving adds none.
    EXPECT_EQ(game().CurrentCoin(), kStartCoins + 37);
    EXPECT_EQ(log->Count("Play sound CollectCoin"), 1);
    EXPECT_FALSE(log->Contains("Ads CheckAndShowInterstitial")) << "level 3 is not past LevelStartShowInter (3)";
}

TEST_F(WinPopupTest, NoThanksPastTheRemoteFirstLevelAsksForAnInterstitial) {
    // One level above the limit of 3, the smallest that lets the interstitial through.
    BootAt(4);
    EndLevelWith(10, false);
    popup.Show(true);
    StepPastCountUp();
    StepSeconds(ui.scene, 1.6);
    TapOn(ui, *popup.noThankButton);
    EXPECT_EQ(log->Count("Ads CheckAndShowInterstitial NoThankWinLose"), 1);
}

TEST_F(WinPopupTest, TheSlidingPointerTurnsExactlyAtTheEndPointInBand5) {
    BootAt(3);
    EndLevelWith(37, false);
    popup.Show(true);
    StepPastCountUp();
    const float end = popup.endPoint->Position().x;
    bool sawEnd = false;
    // The bound makes a pointer that never lands on the end fail the test instead of looping
    // forever.
    for (int frame = 0; frame < 150 && !sawEnd; ++frame) {
        ui.Frame();
        EXPECT_GE(PointerShare(), 0.0f);
        EXPECT_LE(PointerShare(), 1.0f);
        // Compared exactly, since band 5 is the end point alone: a slide that turned short of it
        // or overshot would never pay the top rate.
        if (popup.PointerX() == end) {
            sawEnd = true;
            EXPECT_EQ(popup.currentRate, 5);
            // Band 5 reads the sixth rate, 6, and 37 x 6 = 222.
            EXPECT_EQ(popup.lostCoinWithRateText->text, "222<sprite=1>");
        } else {
            EXPECT_LE(popup.currentRate, 4);
        }
    }
    EXPECT_TRUE(sawEnd) << "the slide turns at the end point";
    StepSeconds(ui.scene, 0.3);
    EXPECT_LT(popup.PointerX(), end) << "and slides back";
}

TEST_F(WinPopupTest, ATooShortRateTableReadsItsLastRateAtTheEndAndSaysSoOncePerOpening) {
    BootAt(3);
    // Five rates for the six bands 0 to 5, so only the end point lacks an entry.
    popup.coinRates = {1, 2, 3, 4, 5};
    for (int opening = 1; opening <= 2; ++opening) {
        SCOPED_TRACE(opening);
        EndLevelWith(10, false);
        popup.Show(true);
        StepPastCountUp();
        int atEnd = 0;
        // Three turns at the end point.
        for (int frame = 0; frame < 5 * 60 * 2; ++frame) {
            ui.Frame();
            if (popup.PointerX() == popup.endPoint->Position().x) {
                ++atEnd;
                // currentRate is an index into the table, held at the last entry, 4. That entry is
                // 5, so 10 coins show as 50.
                EXPECT_EQ(popup.currentRate, 4);
                EXPECT_EQ(popup.lostCoinWithRateText->text, "50<sprite=1>");
            }
        }
        // At least two landings in one opening, or the count below could not show that the warning
        // is not repeated.
        EXPECT_GE(atEnd, 2);
        // The log runs across both openings, so the total is 1 after the first and 2 after the
        // second.
        EXPECT_EQ(log->Count("WinPopup on 'WinPopup': coinRates has 5 entries, band 5 needs 6; using the last"),
                  opening);
        popup.Close(false);
    }
}

TEST_F(WinPopupTest, AFailedVideoLetsThePointerSlideOnAndPaysNothing) {
    BootAt(3);
    EndLevelWith(37, false);
    popup.Show(true);
    StepPastCountUp();
    // Stops inside band 2, where a paid multiplier would have given 37 x 3 and so changed the
    // balance.
    ASSERT_TRUE(StepPointerInto(0.44f, 0.5f));
    TapOn(ui, *popup.moreRewardButton);
    EXPECT_TRUE(log->Contains("Ads CheckAndShowVideoReward"));
    EXPECT_TRUE(Shown(popup)) << "the screen stays";
    EXPECT_EQ(game().CurrentCoin(), kStartCoins + 37);
    // Read after the tap, so the difference below comes from movement after the failed video.
    const float before = popup.PointerX();
    StepFrames(ui.scene, 5);
    EXPECT_NE(popup.PointerX(), before) << "the pointer slides again";
    EXPECT_TRUE(ui.scene.tweens().IsTweening(TweenID::TriangleMoreRewardMove));
}

TEST_F(WinPopupTest, TheFirstWinPaysTheMultiplierWithoutAVideoAndSavesItsFlag) {
    // Level 2 with the offer's flag not yet saved is what brings up the free multiplier.
    BootAt(2);
    EndLevelWith(37, false);
    popup.Show(true);
    EXPECT_TRUE(popup.isFreeMoreReward);
    EXPECT_FALSE(VideoIconShown());
    EXPECT_FALSE(popup.handGraphic) << "the hand's template loads on a later frame";
    StepPastCountUp();
    ASSERT_TRUE(popup.handGraphic);
    EXPECT_TRUE(popup.handGraphic->transform().IsChildOf(popup.transform()));
    // Twice the 1.5 s delay after which an ordinary win shows the button.
    StepSeconds(ui.scene, 3);
    EXPECT_FALSE(popup.noThankButton->gameObject().activeSelf()) << "the free multiplier has no way around it";

    // 45 % is band 2 of [1, 2, 3, 4, 5, 6]: 37 x 3 in all, 74 over what opening the screen paid.
    ASSERT_TRUE(StepPointerInto(0.44f, 0.5f));
    TapOn(ui, *popup.moreRewardButton);
    // The band's index, not the multiplier: index 2 holds the rate 3.
    EXPECT_EQ(popup.currentRate, 2);
    EXPECT_EQ(game().CurrentCoin(), kStartCoins + 111);
    EXPECT_EQ(Saved(SaveKeyName::FreeMoreRewardTutorial), 1);
    EXPECT_FALSE(log->Contains("Ads CheckAndShowVideoReward"));
    EXPECT_TRUE(Barrier()) << "the barrier holds the screen while the pay shows";
    // The hand goes only once a frame has run after the tap.
    ui.Frame();
    EXPECT_FALSE(popup.handGraphic);

    StepSeconds(ui.scene, WinPopup::kFreeRewardCloseDelay);
    EXPECT_FALSE(Shown(popup));
    EXPECT_FALSE(Barrier());
    EXPECT_FALSE(popup.isFreeMoreReward);
    EXPECT_TRUE(VideoIconShown());
    // The closing pays nothing on top of the 111.
    EXPECT_EQ(game().CurrentCoin(), kStartCoins + 111);

    // The next win at level 2 is an ordinary one.
    popup.Show(true);
    // The flag saved by the first win now outweighs the level, which is still 2.
    EXPECT_FALSE(popup.isFreeMoreReward);
    EXPECT_TRUE(VideoIconShown());
    StepPastCountUp();
    StepSeconds(ui.scene, 1.6);
    EXPECT_FALSE(popup.handGraphic);
    EXPECT_TRUE(popup.noThankButton->gameObject().activeSelf());
}

TEST_F(WinPopupTest, ALoseCreditsTheCoinsAndOffersAReplay) {
    BootAt(3);
    EndLevelWith(20, false);
    popup.Show(false);
    EXPECT_EQ(game().CurrentCoin(), kStartCoins + 20);
    EXPECT_EQ(popup.titleText->text, "         ");
    // Read without stepping a frame: the lose layout shows the full amount with no count-up.
    EXPECT_EQ(popup.lostCoinText->text, "20<sprite=1>") << "the lose screen shows the coins it paid";
    EXPECT_TRUE(popup.mainLose->activeSelf());
    EXPECT_FALSE(popup.mainWin->activeSelf());
    EXPECT_FALSE(popup.halo->activeSelf());
    EXPECT_FALSE(popup.winFx->gameObject().activeSelf());
    // The button's parent is checked, as the whole multiplier group is hidden and not just the
    // button.
    EXPECT_FALSE(popup.moreRewardButton->transform().Parent()->gameObject().activeSelf());
    EXPECT_EQ(log->Count("Play sound Lose"), 1);
    ASSERT_TRUE(popup.replayButton->gameObject().activeSelf());

    TapOn(ui, *popup.replayButton);
    // Asked for at level 3, where no thanks after a win did not ask: replay is not held back by
    // that level limit.
    EXPECT_EQ(log->Count("Ads CheckAndShowInterstitial NoThankWinLose"), 1);
    EXPECT_FALSE(Shown(popup));
    EXPECT_TRUE(Shown(loading));
    // Tells the loading screen that it was opened by a replay, not by a plain exit.
    EXPECT_TRUE(loading.isFromReplay);
    EXPECT_EQ(game().CurrentCoin(), kStartCoins + 20);
}

TEST_F(WinPopupTest, ADroppedEggAddsExactlyOneEgg) {
    BootAt(3);
    for (const bool isWin : {true, false}) {
        SCOPED_TRACE(isWin ? "win" : "lose");
        // Read anew each round because the balance carries over: 4 becomes 5 on the win, then 6 on
        // the lose.
        const int eggs = game().CurrentEgg();
        EndLevelWith(5, true);
        popup.Show(isWin);
        EXPECT_EQ(game().CurrentEgg(), eggs + 1);
        EXPECT_EQ(Saved(SaveKeyName::CurrentEgg), eggs + 1);
        EXPECT_TRUE(popup.lostEggText->gameObject().activeSelf());
        EXPECT_EQ(popup.lostEggText->text, "1<sprite=2>");
        // Closes the screen so that the lose round opens it afresh.
        popup.Close(false);
    }
}

}  // namespace
}  // namespace rg
