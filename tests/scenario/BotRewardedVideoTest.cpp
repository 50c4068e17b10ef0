// The bot and the rewarded revival, in the scene as railguard assembles it: the train is broken
// in the first fight of a fresh profile. With the house-ad network filling, the bot watches the
// video to the end, closes the card through its close button and the train comes back to win the
// level; without network it presses "OK" on the notice, declines and loses.

#include "scenario/ServicedRun.h"

#include "app/AutoplayScreens.h"
#include "combat/BaseEnemy.h"
#include "core/ListExtension.h"
#include "train/TrainController.h"
#include "ui/Popup.h"
#include "ui/Revival.h"
#include "ui/UiManager.h"
#include "ui/WinPopup.h"

#include "platform/Log.h"
#include "platform/Network.h"
#include "platform/Random.h"
#include "platform/services/AttributionFile.h"
#include "platform/ui/Text.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <iostream>
#include <set>

namespace rg::scenario {
namespace {

using app::AutoplayBot;
using app::Screen;

// What a run went through, frame by frame.
struct Seen {
    // Screens and cards come and go during a run, so the sets keep each one that was up in at
    // least one frame.
    std::set<Screen> screens;
    std::set<platform::AdFormat> cards;
    // Stays true once set, since the card that carries the flag is gone by the time the test
    // checks it.
    bool rewardEarned = false;
    bool noticeOverRevival = false;
    std::string notice;
};

class BotRewardedVideo : public ::testing::Test {
protected:
    // Two separate generators feed the game, so both are seeded to make the fight repeat from run
    // to run.
    void SetUp() override {
        platform::Random::Seed(7);
        ListExtension::Seed(7);
    }
    void TearDown() override {
        // The offline switch outlives the test, so it is reset before the early return; otherwise
        // a passing offline test would leave the next one without network.
        platform::Network::ForceOffline(false);
        if (!HasFailure()) return;
        for (const std::string& name : Sent()) std::cerr << "  sent: " << name << "\n";
    }

    // The shipped network, with a short rewarded countdown so the run stays short.
    static platform::AdNetworkSettings FillingNetwork() {
        platform::DataErrors errors;
        auto settings = platform::AdNetworkSettings::Load(
            platform::DataFile(platform::AdNetworkSettings::kDataFileName), errors);
        // Throws because gtest's ASSERT macros need a function returning void. The exception still
        // fails the test.
        if (!settings) throw std::runtime_error("the shipped ad network settings do not load");
        // A full fill rate and no failure mean the rewarded request gets its video. The other
        // formats keep their shipped settings.
        settings->rewarded.fillRate = 1;
        settings->rewarded.failure = platform::AdFailure::None;
        settings->rewarded.countdownSeconds = 3;
        return *settings;
    }

    // Plays level 1, breaking the train once the first enemy stands in the fight.
    AutoplayBot& PlayBreakingTheTrain(ServicedRun& run, double seconds, const std::function<bool()>& until = {}) {
        // The last argument watches the run: it records what is on screen first, then breaks the
        // train when the moment comes. An empty `until` leaves the end of the run to the bot or
        // the time limit.
        return run.Play(1, seconds, until, [&] {
            const Screen screen = app::AutoplayScreens::Current(run.scene);
            seen.screens.insert(screen);
            if (auto card = run.ads->network.Card()) {
                seen.cards.insert(card->format);
                seen.rewardEarned = seen.rewardEarned || card->rewardEarned;
            }
            // Other dialogs use the same confirm screen, so the notice counts only while the
            // revival popup is still shown beneath it.
            if (screen == Screen::Confirm && Shown(UiManager::Instance().revivalPopup.Get())) {
                seen.noticeOverRevival = true;
                if (const Popup* popup = UiManager::Instance().confirmPopup.Get(); popup && popup->contentText.Get()) {
                    seen.notice = popup->contentText.Get()->text;
                }
            }
            TrainController& train = TrainController::Instance();
            // `broke` allows this once: the revived train is back in the same fight with enemies
            // around, and breaking it again would spoil the win.
            if (!broke && screen == Screen::InLevel && train.CurrentHp() > 0 && EnemyStanding(run.scene)) {
                broke = true;
                // Damage equal to the current health takes the train to exactly 0 in one blow,
                // whatever the fight has already cost it.
                train.TakeDamage(train.CurrentHp(), false);
            }
        });
    }

    // A missing component counts as not shown. Static, so that the captureless lambda in the
    // offline test can call it.
    static bool Shown(const platform::Component* component) {
        return component && component->gameObject().activeInHierarchy();
    }
    // Enemies with no health left may still be in the scene, so finding one isn't enough.
    static bool EnemyStanding(const platform::Scene& scene) {
        const auto enemies = scene.FindObjectsOfType<BaseEnemy>();
        return std::any_of(enemies.begin(), enemies.end(), [](const BaseEnemy* e) { return e->currentHp > 0; });
    }

    // Reads the whole log anew on each call, so it also works midway and in TearDown. "Analytics
    // event LEVEL_WIN_100_001" gives "LEVEL_WIN_100_001"; lines with the prefix elsewhere are
    // skipped.
    std::vector<std::string> Sent() {
        static const std::string kPrefix = "Analytics event ";
        std::vector<std::string> out;
        for (const platform::LogLine& line : log->Lines()) {
            if (line.text.rfind(kPrefix, 0) == 0) out.push_back(line.text.substr(kPrefix.size()));
        }
        return out;
    }
    int CountSent(const std::string& name) {
        const auto sent = Sent();
        return static_cast<int>(std::count(sent.begin(), sent.end(), name));
    }

    platform::ScopedLogCapture log;
    Seen seen;
    bool broke = false;
};

TEST_F(BotRewardedVideo, ARevivalWatchedToTheEndBringsTheTrainBack) {
    ServicedRun run(FillingNetwork());
    AutoplayBot& bot = PlayBreakingTheTrain(run, 1500);
    // Checked before the outcome, since a win with an unbroken train would prove nothing about the
    // revival.
    ASSERT_TRUE(broke) << "the fight never started";
    ASSERT_EQ(bot.outcome(), AutoplayBot::Outcome::Won) << bot.reason();

    EXPECT_TRUE(seen.screens.count(Screen::Revival));
    EXPECT_TRUE(seen.cards.count(platform::AdFormat::Rewarded)) << "the video was shown as a card";
    EXPECT_TRUE(seen.rewardEarned) << "and watched to its end";
    EXPECT_FALSE(run.ads->network.IsShowing()) << "the bot closed it";
    // The revival's video, and at most one gift video at the level's checkpoint.
    EXPECT_GE(CountSent("AD_VIDEO_SHOW"), 1);
    EXPECT_LE(CountSent("AD_VIDEO_SHOW"), 2);
    // Holds for one video or two: each one shown must have paid its reward.
    EXPECT_EQ(CountSent("AD_VIDEO_REWARD"), CountSent("AD_VIDEO_SHOW")) << "each watched to its end";
    EXPECT_EQ(CountSent("LEVEL_REVIVE_100_001"), 1);
    EXPECT_EQ(CountSent("LEVEL_LOSE_100_001"), 0);

    ASSERT_EQ(bot.levels().size(), 1u);
    EXPECT_TRUE(bot.levels()[0].won);
    // Health above 0 at the end together with a lowest of 0 shows that the train really went down
    // and came back.
    EXPECT_GT(bot.levels()[0].trainHp, 0) << "the train came back";
    EXPECT_EQ(bot.levels()[0].revivals, 1);
    EXPECT_EQ(bot.levels()[0].lowestHp, 0);
    // The watched video earned its revenue record.
    bool rewardedRecord = false;
    for (const std::string& line : run.Lines(platform::AttributionFile::kFileName)) {
        // With exceptions off, a malformed line parses to a discarded value, which is_object()
        // then skips.
        const nlohmann::json record = nlohmann::json::parse(line, nullptr, false);
        if (record.is_object() && record["adUnit"] == platform::AdFormatName(platform::AdFormat::Rewarded)) {
            rewardedRecord = true;
        }
    }
    EXPECT_TRUE(rewardedRecord);
}

TEST_F(BotRewardedVideo, OfflineTheBotClosesTheNoticeAndDeclines) {
    // Goes offline before the run is built, so the services start without network too.
    platform::Network::ForceOffline(true);
    ServicedRun run(FillingNetwork());
    // The same popup shows a lost level as well as a won one, so it only tells that the level is
    // over. The LEVEL_LOSE count below tells which.
    const auto lostShown = [] {
        const WinPopup* result = UiManager::Instance().winPopup.Get();
        return Shown(result);
    };
    // Stops as soon as the result is up, before the bot can move on and start the level again.
    AutoplayBot& bot = PlayBreakingTheTrain(run, 600, lostShown);
    ASSERT_TRUE(broke) << "the fight never started";
    ASSERT_TRUE(lostShown()) << bot.reason();

    EXPECT_TRUE(seen.noticeOverRevival) << "the no-network notice came over the revival";
    EXPECT_EQ(seen.notice, "Please check your internet connection and try again!");
    // The settings would fill every rewarded request, so the absence of cards comes from the
    // missing network alone.
    EXPECT_TRUE(seen.cards.empty()) << "no ad can be shown without network";
    EXPECT_EQ(CountSent("AD_VIDEO_SHOW"), 0);
    EXPECT_EQ(CountSent("LEVEL_REVIVE_100_001"), 0);
    EXPECT_EQ(CountSent("LEVEL_LOSE_100_001"), 1) << "declined: the level is lost";
    EXPECT_FALSE(Shown(UiManager::Instance().confirmPopup.Get())) << "the bot pressed OK";
    EXPECT_EQ(TrainController::Instance().CurrentHp(), 0);
}

}  // namespace
}  // namespace rg::scenario
