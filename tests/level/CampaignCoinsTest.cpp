// The coins a start at level N is given: what every enemy of the levels before it pays.

#include "level/CampaignCoins.h"

#include "core/LevelData.h"

#include <gtest/gtest.h>

namespace rg {
namespace {

Level OneTurn(std::vector<Enemy> groups) {
    Turn turn;
    turn.enemies = std::move(groups);
    Wave wave;
    wave.turns = {turn, turn};
    CheckpointStation checkpoint;
    checkpoint.waves = {wave};
    return Level{"", {checkpoint}};
}

TEST(CampaignCoins, CountsEveryGroupOfTheLevelsBefore) {
    LevelData table;
    table.levels = {Level{}, OneTurn({{1, 3, 1, 1}, {3, 2, 1, 1}}), OneTurn({{2, 4, 1, 1}})};
    EnemyCoins coins;
    coins.byIndex = {0, 1, 5, 2};
    // Level 1: two turns of 3 spiders (1 coin) and 2 bats (2 coins); level 2: two turns of 4 big spiders (5).
    const struct {
        int level;
        int expected;
    } cases[] = {{1, 0}, {2, 14}, {3, 54}, {11, 54}, {0, 0}};
    for (const auto& c : cases) EXPECT_EQ(CampaignCoins(table, coins, c.level), c.expected) << "level " << c.level;
}

TEST(CampaignCoins, TheShippedEnemiesPayWhatTheirFilesSay) {
    platform::DataErrors errors;
    const EnemyCoins coins = EnemyCoins::Load(errors);
    EXPECT_TRUE(errors.empty()) << errors.front();
    for (int index = 1; index <= 3; ++index) EXPECT_GT(coins.byIndex[static_cast<std::size_t>(index)], 0) << index;
}

}  // namespace
}  // namespace rg
