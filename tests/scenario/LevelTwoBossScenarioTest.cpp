// Level 2 of the shipped data, with its boss turns, played from the home screen by the autoplay
// bot's policy (it aims at the nearest enemy or boss) to its win, which moves the saved level to
// 3. The run stops at once if the train breaks.

#include "scenario/BotScenario.h"

namespace rg::scenario {
namespace {

using app::AutoplayBot;

class LevelTwoScenario : public BotScenario {
protected:
    LevelTwoScenario() : BotScenario({{"TutorialShowed", 1}, {"CurrentLevel", 2}}) {}

    int BossTurns() const {
        int count = 0;
        for (const CheckpointStation& checkpoint : run.Data().levelData.levels[2].checkpointStations) {
            for (const Wave& wave : checkpoint.waves) {
                for (const Turn& turn : wave.turns) count += turn.HasBoss() ? 1 : 0;
            }
        }
        return count;
    }
};

TEST_F(LevelTwoScenario, ThroughItsBossTurnsToTheWin) {
    const int bossTurns = BossTurns();
    ASSERT_GT(bossTurns, 0) << "level 2 of the shipped data has boss turns";
    ASSERT_TRUE(run.BootToHome());
    AutoplayBot& bot = Play(1500);
    ASSERT_NE(bot.outcome(), AutoplayBot::Outcome::TrainBroke) << bot.reason();
    ASSERT_EQ(bot.outcome(), AutoplayBot::Outcome::Won) << bot.reason();

    EXPECT_EQ(static_cast<int>(record.bosses.size()), bossTurns) << "every boss turn brought its boss";
    EXPECT_EQ(log->Count("=>> WIN"), 1);
    EXPECT_EQ(run.Store().GetInt("CurrentLevel", 0), 3);
    ASSERT_EQ(bot.levels().size(), 1u);
    EXPECT_EQ(bot.levels()[0].level, 2);
}

}  // namespace
}  // namespace rg::scenario
