// Level 1 (no boss) played from the home screen on a profile that has seen the tutorial, by the
// autoplay bot's policy: it presses play, takes a reel's ability once its button is armed, aims
// through the joystick, takes or skips the checkpoint gifts and reaches the win, which moves the
// saved level to 2. The run stops at once if the train breaks.

#include "scenario/BotScenario.h"

#include "core/GameManager.h"
#include "progression/AbilitesSystem.h"

namespace rg::scenario {
namespace {

using app::AutoplayBot;
using app::Screen;

class LevelOneScenario : public BotScenario {
protected:
    LevelOneScenario() : BotScenario({{"TutorialShowed", 1}}) {}
};

TEST_F(LevelOneScenario, FromThePlayButtonToTheWin) {
    ASSERT_TRUE(run.BootToHome()) << "the first load ends on the home screen";
    AutoplayBot& bot = Play(900);
    ASSERT_NE(bot.outcome(), AutoplayBot::Outcome::TrainBroke) << bot.reason();
    ASSERT_EQ(bot.outcome(), AutoplayBot::Outcome::Won) << bot.reason();

    EXPECT_TRUE(Saw(Screen::Home));
    EXPECT_FALSE(Saw(Screen::Tutorial)) << "the lesson was already seen";
    EXPECT_EQ(log->Count("=>> WIN"), 1);
    EXPECT_EQ(run.Store().GetInt("CurrentLevel", 0), 2) << "the win moves the saved level on";
    ASSERT_EQ(bot.levels().size(), 1u);
    EXPECT_EQ(bot.levels()[0].level, 1);
    EXPECT_TRUE(bot.levels()[0].won);
    EXPECT_GT(bot.levels()[0].trainHp, 0);

    // Every choice screen was answered with one ability: the level's start and each level-up
    // with its choice (none on the last turn, so at most one per level-up).
    int taken = 0;
    for (const auto& [type, count] : bot.memory().taken) taken += count;
    int levels = 0;
    for (const auto& [type, level] : AbilitesSystem::Instance().abilitiesChoosed) levels += level;
    EXPECT_TRUE(Saw(Screen::AbilityChoice)) << "level 1 on a seen tutorial starts with a choice";
    EXPECT_GE(taken, 1) << "a reel's ability was taken once armed";
    EXPECT_LE(taken, 1 + bot.levels()[0].levelUps);
    EXPECT_GE(levels, taken) << "every reel pick reached the ability system (gifts add to it)";
}

}  // namespace
}  // namespace rg::scenario
