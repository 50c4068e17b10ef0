// The ads of the game over the house-ad network, stepped as the app steps it: a revival through
// a watched rewarded card, an interstitial with its pacing afterwards, the app-open ad of a
// second launch, revenue in attribution.jsonl, and no key or unit id in the log.

#include "AdsTestSupport.h"
#include "platform/HouseAdTestSupport.h"

#include "platform/services/HouseAdServices.h"
#include "platform/window/AppPauseState.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace rg {
namespace {

using platform::HouseAdNetwork;
using platform::PointerPhase;

// Empties the folder before creating it, so records left by an earlier run of the same test cannot
// be counted in this one. The folder stays behind when the test ends.
std::string FreshFolder(const std::string& name) {
    const std::string dir = ::testing::TempDir() + "/" + name;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

// Member order matters here. The base class brings the scene and the overlays, the log capture
// starts before the services are built so that it hears their construction, and the references
// below the services bind to parts of an object that already exists.
class HouseAdsGame : public testing::ResultScreens {
public:
    // The constructor body runs after all the members are built, so the network reference is
    // already bound. The answer is a fixed yes, whatever the machine's own connection is.
    HouseAdsGame() { network.SetReachability([] { return true; }); }

    // Loop frames, as the app runs them.
    void Run(double seconds) {
        // Adding 0.5 rounds to the nearest whole frame: three frames' worth of seconds may divide
        // to 2.9999, which a plain cast would cut to 2. A time under half a frame runs nothing.
        const int frames = static_cast<int>(seconds / platform::testing::kFrame + 0.5);
        for (int i = 0; i < frames; ++i) network.RunFrame(platform::testing::kFrame);
    }
    // The saved values and the remote settings have to be in place before the first frame, because
    // the opening reads them. A failed assertion here leaves only this method, so the calling test
    // goes on.
    void BootHouse(int level) {
        Save(SaveKeyName::CurrentLevel, level);
        Save(SaveKeyName::TutorialShowed, 1);
        DataProblems problems;
        auto defaults = RemoteConfig::LoadDefaults(platform::AssetDir() + "/data/remote_config.json", problems);
        ASSERT_TRUE(defaults);
        AnalyticsService::Instance().remoteConfig = &BuildRemoteConfig(ui.scene, std::move(*defaults));
        // A card from the opening suspends the game's clock: the boot is over then.
        while (ui.scene.time().GameTime() < LoadEnd() + LoadingUi::kOpeningDelay + 0.1 && !network.IsShowing()) {
            // One frame at a time, so the condition is checked after each and the loop stops on
            // the very frame a card comes up.
            Run(platform::testing::kFrame);
        }
        manager.winPopup = &popup;
        manager.revivalPopup = &revival;
    }
    void TapClose() {
        // Needs a card on screen, since the pointer from Card() is used unchecked. Both halves of
        // the tap are queued before any frame runs, so callers must run frames before they look
        // for the effect.
        const platform::Vector2 at = network.Card()->closeButton.Center();
        ui.input.InjectPointer({PointerPhase::Down, at});
        ui.input.InjectPointer({PointerPhase::Up, at});
    }
    // Reads the file anew on each call. A file that cannot be opened gives an empty list, which is
    // why the tests assert that there are lines before they take the first or the last.
    std::vector<std::string> AttributionLines() const {
        std::ifstream in(attribution.Path());
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }

    platform::ScopedLogCapture log;
    platform::AdNetworkSettings settings = platform::testing::QuickAdSettings();
    platform::AppPauseState pause{ui.scene};
    platform::HouseAdServices services{ui.scene, settings,
                                       FreshFolder(::testing::UnitTest::GetInstance()->current_test_info()->name())};
    HouseAdNetwork& network = services.network;
    platform::HouseAdMediation& mediation = services.mediation;
    platform::AttributionFile& attribution = services.attribution;
    AdsObjects made = BuildAds(ui.scene, services, &overlays.loadingBanner.closeButton);
    AdsManager& ads = made.ads;
    OpenAdController& openAds = made.openAds;
};

// Follows one reward through the whole chain: popup button, card, countdown, close tap, then the
// callback that revives. The checks between the steps pin down when each effect may appear.
TEST(AdsOverHouseNetwork, AWatchedRewardedCardRevivesTheTrainWithoutAnAppOpenAdOnReturn) {
    HouseAdsGame game;
    game.BootHouse(3);
    game.Run(1);
    ASSERT_TRUE(game.mediation.IsRewardedVideoAvailable());
    game.EndLevelWith(12, false);
    // The rest of the test runs with the game's clock stopped, so the popup, the card and the
    // callback have to work without it.
    game.ui.scene.time().SetTimeScale(0);
    game.manager.ShowRevivePopup();
    game.Run(0.6);

    game.revival.watchAdsButton->onClick.Invoke();
    EXPECT_TRUE(game.Barrier());
    game.Run(platform::testing::kFrame);
    ASSERT_TRUE(game.network.IsShowing());
    EXPECT_TRUE(game.pause.Paused());
    EXPECT_TRUE(game.ads.isIgnorePause);
    // The extra 0.1 s carries the run past the end of the countdown. The reward is then earned on
    // the card, but the game hears of it only after the close tap.
    game.Run(game.settings.rewarded.countdownSeconds + 0.1);
    ASSERT_TRUE(game.network.Card()->rewardEarned);
    EXPECT_TRUE(game.Shown(game.revival)) << "nothing happens in the game while the card is up";
    game.TapClose();
    // Leaves a few frames for the tap to be read, the card to go and the callbacks to reach the
    // game.
    game.Run(3 * platform::testing::kFrame);

    EXPECT_FALSE(game.network.IsShowing());
    EXPECT_FALSE(game.pause.Paused());
    EXPECT_TRUE(game.game().isReviveShown);
    EXPECT_FALSE(game.Shown(game.revival));
    EXPECT_FALSE(game.Barrier());
    EXPECT_FALSE(game.ads.isIgnorePause);
    // The card paused the app, yet neither line may appear: a pause caused by the game's own ad
    // must not count as a trip to the background.
    EXPECT_FALSE(game.log->Contains("<<<<<<<<<<<< Pause"));
    EXPECT_FALSE(game.log->Contains("Show Open Ads BackToGame"));
    EXPECT_TRUE(game.log->Contains("AD_VIDEO_REWARD"));
    const auto lines = game.AttributionLines();
    ASSERT_FALSE(lines.empty());
    // Only the last line is checked, so records written earlier in the run do not disturb the
    // result.
    EXPECT_NE(lines.back().find("\"adUnit\":\"rewarded_video\""), std::string::npos) << lines.back();
    EXPECT_NE(lines.back().find("\"source\":\"house_mediation\""), std::string::npos);
}

TEST(AdsOverHouseNetwork, AnInterstitialCardThenThePacingHoldsTheNext) {
    HouseAdsGame game;
    game.BootHouse(4);
    game.Run(1);
    ASSERT_TRUE(game.mediation.IsInterstitialReady()) << "loaded with the banner after the first load";
    EXPECT_TRUE(game.network.BannerShown()) << "the home screen has its banner";

    game.ads.CheckAndShowInterstitial(InterAdType::NextStation);
    game.Run(platform::testing::kFrame);
    ASSERT_TRUE(game.network.IsShowing());
    EXPECT_FALSE(game.network.BannerShown()) << "the card covers the banner";
    // This tap comes one frame after the card appeared and has to be ignored. The second one,
    // after a full countdown more, has to work.
    game.TapClose();
    game.Run(0.5);
    ASSERT_TRUE(game.network.IsShowing()) << "no closing before the countdown";
    game.Run(game.settings.interstitial.countdownSeconds);
    game.TapClose();
    game.Run(3 * platform::testing::kFrame);
    ASSERT_FALSE(game.network.IsShowing());
    EXPECT_FALSE(game.ads.isIgnorePause);
    EXPECT_EQ(game.log->Count("Analytics event AD_INTERSTITIAL_LOAD"), 2) << "the closed one loads the next";

    // Gives the next interstitial time to load. With one ready, the refusal below can come only
    // from the pacing and not from a lack of ads.
    game.Run(1);
    ASSERT_TRUE(game.mediation.IsInterstitialReady());
    game.ads.CheckAndShowInterstitial(InterAdType::NextStation);
    game.Run(platform::testing::kFrame);
    EXPECT_FALSE(game.network.IsShowing()) << "TimeBetween2Inter holds the next one back";
}

TEST(AdsOverHouseNetwork, ASecondLaunchShowsTheAppOpenCardAndNoKeyOrIdIsLogged) {
    HouseAdsGame game;
    // Saved before the boot, because the opening decides by this value whether the launch is the
    // first, and a first launch shows no app-open ad.
    game.Save(SaveKeyName::FirstOpened, 1);
    game.BootHouse(2);
    game.Run(platform::testing::kFrame);
    ASSERT_TRUE(game.network.IsShowing());
    EXPECT_EQ(game.network.Card()->format, platform::AdFormat::AppOpen);
    game.Run(game.settings.appOpen.countdownSeconds + 0.05);
    game.TapClose();
    game.Run(3 * platform::testing::kFrame);
    EXPECT_FALSE(game.network.IsShowing());
    EXPECT_TRUE(game.log->Contains("Displayed app open ad"));
    EXPECT_TRUE(game.log->Contains("Closed app open ad"));
    // The value is in millionths of the currency unit, so 5000 stands for 0.005 USD.
    EXPECT_TRUE(game.log->Contains("Received paid event. (currency: USD, value: 5000"));
    game.Run(1);
    EXPECT_TRUE(game.openAds.IsAppOpenAdAvailable()) << "the next one is loaded";

    const auto lines = game.AttributionLines();
    ASSERT_FALSE(lines.empty());
    // The first line is taken, so the test also expects that no other ad was paid for before the
    // app-open card.
    EXPECT_NE(lines.front().find("\"source\":\"house_app_open\""), std::string::npos) << lines.front();

    // Goes through the log from the construction of the services up to here, so a key written
    // during start-up would be caught as well.
    for (const platform::LogLine& line : game.log->Lines()) {
        for (const std::string& secret : {game.settings.sdkKey, game.settings.bannerAdUnitId,
                                          game.settings.interstitialAdUnitId, game.settings.rewardedAdUnitId,
                                          game.settings.openAdUnitId}) {
            EXPECT_EQ(line.text.find(secret), std::string::npos) << line.text;
        }
    }
}

}  // namespace
}  // namespace rg
