// The house-ad network through its mediation client: loads by fill rate and failure mode, the
// full-screen card above a suspended game, the pause it sends, the callbacks after it closes,
// the rewarded video that pays only at its end, touches, the banner, and the frame loop's hook.

#include "HouseAdTestSupport.h"

#include "platform/FrameLoop.h"
#include "platform/Log.h"
#include "platform/render/DrawList.h"
#include "platform/services/HouseAdMediation.h"
#include "platform/tween/TweenManager.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace rg::platform {
namespace {

using testing::HouseAdScene;
using testing::JournalListener;
using testing::QuickAdSettings;

// The base class is constructed before these members, so the network already exists when the
// mediation client is built on it.
struct MediationScene : HouseAdScene {
    HouseAdMediation mediation{*network};
    JournalListener listener;

    // The journal is set before the listener is registered, and the listener before Init, so no
    // callback can come too soon to be recorded. Init returns before the SDK is up: a test has to
    // run the scene for a moment before it is initialized.
    explicit MediationScene(AdNetworkSettings settings = QuickAdSettings()) : HouseAdScene(std::move(settings)) {
        listener.journal = &journal;
        mediation.SetListener(&listener);
        mediation.Init("test-app-key");
    }
    // Up and with an interstitial ready.
    void ReadyInterstitial() {
        // The first run outlasts the SDK's start and the second the load latency.
        Run(0.2);
        mediation.LoadInterstitial();
        Run(0.6);
        ASSERT_TRUE(mediation.IsInterstitialReady());
    }
    // Needs a card on screen, since it reads the button from it. The tap is handled by a following
    // Run and does nothing before the card is closable.
    void TapClose() { Tap(network->Card()->closeButton.Center()); }
};

TEST(HouseAdMediation, StartsOnlyWithTheConfiguredKeyAndNeverLogsIt) {
    // Capturing starts before either client exists, so the lines written during both Init calls
    // are searched as well.
    ScopedLogCapture log;
    {
        HouseAdScene s;
        HouseAdMediation mediation(*s.network);
        JournalListener listener;
        listener.journal = &s.journal;
        mediation.SetListener(&listener);
        // A wrong key leaves the client uninitialized for good: the load that follows yields no ad
        // and not even a failure callback, though the scene runs for 2 seconds.
        mediation.Init("some-other-key");
        mediation.LoadInterstitial();
        s.Run(2);
        EXPECT_FALSE(mediation.Initialized());
        EXPECT_FALSE(mediation.IsInterstitialReady());
        EXPECT_TRUE(s.journal.empty());
    }
    MediationScene s;
    // Called while the log is captured, so whatever it writes is searched for the keys too.
    s.mediation.ValidateIntegration();
    // Checks both sides of the start delay: nothing at 0.05 s, initialized by 0.15 s.
    s.Run(0.05);
    EXPECT_FALSE(s.Heard("initialized")) << "the SDK takes its time to start";
    s.Run(0.1);
    EXPECT_TRUE(s.Heard("initialized"));
    EXPECT_TRUE(s.mediation.Initialized());
    // Both the accepted and the rejected key are looked for.
    for (const LogLine& line : log->Lines()) {
        EXPECT_EQ(line.text.find("test-app-key"), std::string::npos) << line.text;
        EXPECT_EQ(line.text.find("some-other-key"), std::string::npos) << line.text;
    }
}

TEST(HouseAdMediation, LoadOutcomesFollowFillRateFailureModeAndTheNetwork) {
    struct Case {
        const char* what;
        float fillRate;
        AdFailure failure;
        bool online;
        const char* heard;
    };
    // The last text is the exact journal entry expected. A format set to fail at showing must
    // still load, since that failure belongs to the show call.
    const Case cases[] = {
        {"fills", 1, AdFailure::None, true, "interstitial ready"},
        {"no fill", 0, AdFailure::None, true, "interstitial load failed no fill"},
        {"load failure", 1, AdFailure::Load, true, "interstitial load failed network error while loading"},
        {"offline", 1, AdFailure::None, false, "interstitial load failed no internet connection"},
        {"show failure still loads", 1, AdFailure::Show, true, "interstitial ready"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AdNetworkSettings settings = QuickAdSettings();
        settings.interstitial.fillRate = c.fillRate;
        settings.interstitial.failure = c.failure;
        MediationScene s(settings);
        s.online = c.online;
        s.mediation.LoadInterstitial();  // before the SDK is up: kept until it is
        // The start delay and the load latency add up: nothing may be heard at 0.55 s and the
        // outcome must be there by 0.65 s. Failures, being offline included, take as long as a
        // fill.
        s.Run(0.55);
        EXPECT_FALSE(s.Heard(c.heard)) << "a load takes its latency after the start";
        s.Run(0.1);
        EXPECT_TRUE(s.Heard(c.heard));
        // The client's own state has to agree with what the listener was told.
        EXPECT_EQ(s.mediation.IsInterstitialReady(), std::string(c.heard) == "interstitial ready");
    }
}

TEST(HouseAdMediation, AFractionalFillRateIsTheSameForTheSameSeed) {
    // Each call builds a fresh scene, so the seed is all that two runs have in common. The result
    // has one letter per load, F for a fill and a dash for none.
    auto fills = [](unsigned seed) {
        AdNetworkSettings settings = QuickAdSettings();
        settings.interstitial.fillRate = 0.5f;
        settings.seed = seed;
        MediationScene s(settings);
        s.render.SetSuspended(true);  // nobody looks; the cards are many
        std::string pattern;
        for (int i = 0; i < 16; ++i) {
            s.mediation.LoadInterstitial();
            // Long enough for a load to finish, even in the first round, where the SDK has to
            // start as well.
            s.Run(0.7);
            pattern += s.mediation.IsInterstitialReady() ? 'F' : '-';
            // Showing and closing uses the ad up, so an F in the next round can only come from a
            // new load.
            if (s.mediation.IsInterstitialReady()) {
                s.mediation.ShowInterstitial("p");
                // The card's close button works only after the countdown, so the tap has to wait
                // for it.
                s.Run(2.1);
                s.TapClose();
                s.Run(0.05);
            }
        }
        return pattern;
    };
    const std::string first = fills(7);
    EXPECT_EQ(fills(7), first);
    // Without both letters in the pattern, a generator that gave one answer every time would pass
    // the comparison above.
    EXPECT_NE(first.find('F'), std::string::npos);
    EXPECT_NE(first.find('-'), std::string::npos);
}

TEST(HouseAdMediation, AnInterstitialSuspendsThePausedGameAndReportsOnceClosed) {
    MediationScene s;
    s.ReadyInterstitial();
    // Drops the start and load entries so that the journal can be compared whole below.
    s.journal.clear();
    s.mediation.ShowInterstitial("NextStation");
    EXPECT_FALSE(s.network->IsShowing()) << "the card opens between frames, as an activity would";
    s.Run(1.0 / 120);
    ASSERT_TRUE(s.network->IsShowing());
    // The game notes a P for each pause and an R for each resume, so PR at the end means exactly
    // one of each.
    EXPECT_EQ(s.game->pauses, "P");
    EXPECT_TRUE(s.pause.Paused());

    // Snapshots from after the card opened. While it is up, updates and game time must stay
    // exactly here, and only the drawn frames may grow.
    const int updates = s.game->updates;
    const double gameTime = s.scene.time().GameTime();
    const long long drawn = s.backend.Frames();
    s.Run(1.0);
    EXPECT_EQ(s.game->updates, updates) << "the game's frames are suspended";
    EXPECT_EQ(s.scene.time().GameTime(), gameTime);
    EXPECT_GT(s.backend.Frames(), drawn) << "the frozen picture is still drawn, with the card";
    EXPECT_GT(s.backend.LastTexts(), 0u);

    // The close button only works once the countdown is over.
    EXPECT_FALSE(s.network->Card()->closable);
    // Comes about 1 second in, before the countdown is over. It must be dropped, not remembered:
    // the card is still up half a second later and stays up until the second tap.
    s.TapClose();
    s.Run(0.5);
    ASSERT_TRUE(s.network->IsShowing());
    s.Run(0.6);
    EXPECT_TRUE(s.network->Card()->closable);
    EXPECT_TRUE(s.journal == std::vector<std::string>{"app paused"}) << "nothing is reported while it is up";

    s.TapClose();
    // One frame is enough to close the card, resume the game and deliver the callbacks that were
    // held back.
    s.Run(1.0 / 120);
    EXPECT_FALSE(s.network->IsShowing());
    EXPECT_EQ(s.game->pauses, "PR");
    // The order matters: the game is resumed first, and only then does the listener hear of the
    // opening, the impression, the success and the closing.
    const std::vector<std::string> expected = {"app paused",
                                               "app resumed",
                                               "interstitial opened NextStation",
                                               "impression interstitial",
                                               "interstitial show succeeded",
                                               "interstitial closed"};
    EXPECT_EQ(s.journal, expected);
    EXPECT_GT(s.game->updates, updates);
    EXPECT_FALSE(s.mediation.IsInterstitialReady()) << "an interstitial is shown once";
}

TEST(HouseAdMediation, EscapeIsTheCardsCloseButtonAndNeverReachesTheGameBehindIt) {
    MediationScene s;
    int gameEscapes = 0, gameKeys = 0;
    // Listens where the game would, and counts key down and key up separately, so one full press
    // adds 2.
    s.input.AddKeyListener([&](const KeyEvent& key) {
        ++gameKeys;
        if (key.key == Key::Escape) ++gameEscapes;
    });
    // Only queues the two events. They are handled in the next Run.
    auto press = [&](Key key) {
        s.input.InjectKey({key, true});
        s.input.InjectKey({key, false});
    };
    s.ReadyInterstitial();
    s.mediation.ShowInterstitial("NextStation");
    s.Run(1.0 / 120);
    ASSERT_TRUE(s.network->IsShowing());

    // Too early: the card stays, and the key is not kept for the game either.
    press(Key::Escape);
    s.Run(1.0);
    ASSERT_TRUE(s.network->IsShowing());
    press(Key::M);  // other keys still reach the app
    // With the second before it this makes 2.2 s, past the countdown.
    s.Run(1.2);
    ASSERT_TRUE(s.network->Card()->closable);
    press(Key::Escape);
    s.Run(1.0 / 120);
    EXPECT_FALSE(s.network->IsShowing());
    // One more frame after the close, so that an Escape held back for the game would have reached
    // it by now.
    s.Run(1.0 / 120);
    EXPECT_EQ(gameEscapes, 0);
    EXPECT_EQ(gameKeys, 2) << "M down and up";

    // With no card, Escape is the game's.
    press(Key::Escape);
    s.Run(1.0 / 120);
    // The down and the up of this one press. The two earlier presses added nothing.
    EXPECT_EQ(gameEscapes, 2);
}

TEST(HouseAdMediation, TouchesOnTheCardNeverReachTheGameAndItsFingerIsLetGo) {
    MediationScene s;
    s.ReadyInterstitial();
    // The game holds a finger when the card comes up.
    s.input.InjectPointer({PointerPhase::Down, {500, 900}});
    s.Run(1.0 / 120);
    // The press that the game is still holding when the card opens.
    ASSERT_EQ(s.touches.events.size(), 1u);
    s.mediation.ShowInterstitial("ExitGame");
    s.Run(1.0 / 120);
    ASSERT_TRUE(s.network->IsShowing());
    // This drag and release belong to the finger that was down before the card. The game must see
    // neither, as its press is ended for it when the card takes over.
    s.input.InjectPointer({PointerPhase::Drag, {520, 920}});
    s.input.InjectPointer({PointerPhase::Up, {520, 920}});
    s.Tap({540, 1000});
    // The action button reports a click but leaves the card open, so it still has to be closed
    // after the countdown.
    s.Tap(s.network->Card()->actionButton.Center());
    s.Run(2.1);
    s.TapClose();
    s.Run(2 / 120.0);
    ASSERT_FALSE(s.network->IsShowing());
    // The game saw its own press end, and nothing else of what happened on the card.
    ASSERT_EQ(s.touches.events.size(), 2u);
    EXPECT_EQ(s.touches.events[1].phase, PointerPhase::Up);
    EXPECT_TRUE(s.Heard("interstitial clicked"));
    // Afterwards the game takes touches again.
    s.Tap({300, 300});
    s.Run(1.0 / 120);
    // The two events from before plus the down and up of this tap.
    EXPECT_EQ(s.touches.events.size(), 4u);
}

TEST(HouseAdMediation, ARewardedVideoPaysOnlyWhenWatchedToTheEnd) {
    for (const bool watched : {false, true}) {
        SCOPED_TRACE(watched ? "watched" : "left early");
        MediationScene s;
        // No load is asked for: the time covers the SDK's start and the load it begins by itself.
        s.Run(0.7);
        ASSERT_TRUE(s.mediation.IsRewardedVideoAvailable()) << "rewarded videos load by themselves";
        s.journal.clear();
        s.mediation.ShowRewardedVideo("Revival");
        s.Run(1.0 / 120);
        ASSERT_TRUE(s.network->IsShowing());
        EXPECT_TRUE(s.network->Card()->closable) << "a rewarded video may be left at any time";
        // The video's length lies between the two times, so 1 second leaves it early and 3 seconds
        // sees its end.
        s.Run(watched ? 3.0 : 1.0);
        EXPECT_EQ(s.network->Card()->rewardEarned, watched);
        s.TapClose();
        s.Run(2 / 120.0);
        ASSERT_FALSE(s.network->IsShowing());
        // Closing is reported either way, but the reward only after a full viewing, and then ahead
        // of the closing.
        EXPECT_EQ(s.Heard("rewarded rewarded Revival"), watched);
        EXPECT_TRUE(s.Heard("rewarded closed"));
        if (watched) {
            EXPECT_LT(s.IndexOf("rewarded rewarded Revival"), s.IndexOf("rewarded closed"));
        }
        EXPECT_LT(s.IndexOf("app resumed"), s.IndexOf("rewarded opened")) << "callbacks come after it closed";
        // The next one loads by itself.
        EXPECT_FALSE(s.mediation.IsRewardedVideoAvailable());
        s.Run(0.6);
        EXPECT_TRUE(s.mediation.IsRewardedVideoAvailable());
    }
}

TEST(HouseAdMediation, ShowFailuresAreReportedWithoutACard) {
    AdNetworkSettings settings = QuickAdSettings();
    // The video still loads with this setting. Only showing it fails.
    settings.rewarded.failure = AdFailure::Show;
    MediationScene s(settings);
    // The call itself returns normally, and the failure arrives through the listener once frames
    // run.
    s.mediation.ShowRewardedVideo("Early");  // nothing loaded yet
    s.Run(0.7);
    EXPECT_TRUE(s.Heard("rewarded show failed no rewarded video loaded"));
    ASSERT_TRUE(s.mediation.IsRewardedVideoAvailable());
    s.mediation.ShowRewardedVideo("Gift");
    s.Run(0.05);
    EXPECT_FALSE(s.network->IsShowing());
    EXPECT_TRUE(s.Heard("rewarded show failed the ad failed to show"));
    // No card opened, so the game must not have been paused at all.
    EXPECT_EQ(s.game->pauses, "");
}

TEST(HouseAdMediation, TheCardsCountdownIsItsOwnClockThatKillingTweensLeavesAlone) {
    MediationScene s;
    s.ReadyInterstitial();
    s.mediation.ShowInterstitial("ContinueGame");
    s.Run(1.0 / 120);
    ASSERT_TRUE(s.network->IsShowing());
    // The game may kill its tweens or stop its time at any moment. If the countdown hung on
    // either, the card could never be closed.
    s.scene.tweens().KillAll(true);
    s.scene.time().SetTimeScale(0);
    s.Run(1.0);
    s.scene.tweens().KillAll();
    s.Run(1.05);
    // The two runs add up to 2.05 s, and the tolerance leaves room for the opening frame and for
    // whole frame steps.
    EXPECT_NEAR(s.network->Card()->elapsed, 2.05, 0.02);
    EXPECT_TRUE(s.network->Card()->closable);
}

TEST(HouseAdMediation, TheBannerDrawsAtTheBottomAndTakesOnlyItsOwnTouches) {
    MediationScene s;
    s.mediation.LoadBanner(BannerSize::Standard, BannerPosition::Bottom);
    s.Run(0.55);
    EXPECT_FALSE(s.network->BannerShown());
    s.Run(0.1);
    EXPECT_TRUE(s.Heard("banner loaded"));
    EXPECT_TRUE(s.network->BannerShown()) << "a loaded banner shows";
    s.Run(1.0 / 120);
    EXPECT_TRUE(s.Heard("impression banner"));

    DrawList list;
    s.network->Draw(list);
    // Keeps the loop below from passing on an empty list.
    ASSERT_GT(list.TriangleCount(), 0u);
    // Nothing may be drawn above the banner's own rectangle, with half a unit of slack.
    for (const Vertex& v : list.Vertices()) EXPECT_GE(v.position.y, HouseAdNetwork::kBannerRect.y - 0.5f);

    // Lands on the banner and counts as a click. The next tap, at y 900, lies above it and goes
    // through to the game as a down and an up.
    s.Tap({540, HouseAdNetwork::kBannerRect.Center().y});
    s.Tap({540, 900});
    s.Run(2 / 120.0);
    EXPECT_TRUE(s.Heard("banner clicked"));
    EXPECT_EQ(s.touches.events.size(), 2u) << "only the tap above the banner reaches the game";

    s.mediation.HideBanner();
    EXPECT_FALSE(s.network->BannerShown());
    s.mediation.DisplayBanner();
    EXPECT_TRUE(s.network->BannerShown());
    // Counted after hiding and displaying again, which must not add an impression for the same
    // loaded ad.
    const auto impressions = std::count(s.journal.begin(), s.journal.end(), "impression banner");
    EXPECT_EQ(impressions, 1) << "one impression per loaded banner";
}

TEST(HouseAdMediation, TheFrameLoopStepsThroughTheNetwork) {
    MediationScene s;
    s.ReadyInterstitial();
    s.mediation.ShowInterstitial("NoThankWinLose");
    FrameLoop loop(s.scene, {.headless = true, .seconds = 1});
    // Each step of the loop goes to the network, which decides whether the game's frame runs. That
    // is how the card can open and hold the game back inside the real loop.
    loop.SetStepper([&](double dt) { s.network->RunFrame(dt); });
    const int updates = s.game->updates;
    loop.Run();
    // The loop's 1 second is shorter than the countdown, and nobody taps, so the card is still up.
    EXPECT_TRUE(s.network->IsShowing());
    EXPECT_EQ(s.game->updates, updates);
    EXPECT_NEAR(s.network->Card()->elapsed, 1.0, 0.02);
}

}  // namespace
}  // namespace rg::platform
