// The autoplay bot's ends other than winning: a screen it cannot leave is reported after its
// no-progress time with the screen's name and the level's state (exit 1), and a level lost three
// times ends the run (exit 3) after it has declined each revival and pressed replay each time.

#include "scenario/BotScenario.h"

#include "train/TrainController.h"

namespace rg::scenario {
namespace {

using app::AutoplayBot;
using app::Screen;

class BotRules : public BotScenario {
protected:
    BotRules() : BotScenario({{"TutorialShowed", 1}}) {}
};

TEST_F(BotRules, AScreenItCannotLeaveIsReportedByName) {
    ASSERT_TRUE(run.BootToHome());
    // The settings panel has no button the bot presses.
    run.Tap(UiManager::Instance().homePage.Get()->settingButton.Get()->gameObject());
    run.Step(30);
    AutoplayBot& bot = AutoplayBot::Create(run.scene, run.input, {.stallSeconds = 3});
    int code = -1;
    std::string said;
    bot.onFinish = [&](int exitCode, const std::string& reason) {
        code = exitCode;
        said = reason;
    };
    ASSERT_TRUE(run.StepUntil([&] { return bot.outcome() != AutoplayBot::Outcome::Running; }, 10));
    EXPECT_EQ(bot.outcome(), AutoplayBot::Outcome::Stuck);
    EXPECT_EQ(code, 1);
    EXPECT_NE(said.find("no progress for 3 s on the settings screen"), std::string::npos) << said;
    EXPECT_NE(said.find("level 1 checkpoint 0 wave 0 turn 0"), std::string::npos) << said;
    EXPECT_TRUE(bot.levels().empty());
}

TEST_F(BotRules, ThreeLossesOfALevelEndTheRun) {
    ASSERT_TRUE(run.BootToHome());
    AutoplayBot& bot = AutoplayBot::Create(run.scene, run.input, {.levelsToWin = 1});
    int code = -1;
    bot.onFinish = [&](int exitCode, const std::string&) { code = exitCode; };
    // The train breaks as soon as each ride's first enemies are out, by more than its health.
    ASSERT_TRUE(run.StepUntil(
        [&] {
            record.screensSeen.insert(bot.screen());
            TrainController& train = TrainController::Instance();
            if (bot.screen() == Screen::InLevel && LevelManager::Instance().enemySpawnedCount > 0 &&
                train.CurrentHp() > 0) {
                train.TakeDamage(train.CurrentHp() + 37, false);
            }
            return bot.outcome() != AutoplayBot::Outcome::Running;
        },
        300));
    EXPECT_EQ(bot.outcome(), AutoplayBot::Outcome::GaveUp) << bot.reason();
    EXPECT_EQ(code, 3);
    EXPECT_EQ(bot.reason(), "lost level 1 3 times");
    ASSERT_EQ(bot.levels().size(), 3u);
    for (const app::AutoplayLevel& lost : bot.levels()) {
        EXPECT_FALSE(lost.won);
        EXPECT_EQ(lost.level, 1);
        EXPECT_EQ(lost.trainHp, 0);
        EXPECT_EQ(lost.Line().rfind("level 1: lost after ", 0), 0u) << lost.Line();
        EXPECT_NE(lost.Line().find(", train 0/"), std::string::npos) << lost.Line();
    }
    EXPECT_TRUE(Saw(Screen::Revival)) << "each break offers the revival, which the bot declines";
    EXPECT_TRUE(Saw(Screen::Result));
    EXPECT_EQ(run.Store().GetInt("CurrentLevel", 0), 1);
}

}  // namespace
}  // namespace rg::scenario
