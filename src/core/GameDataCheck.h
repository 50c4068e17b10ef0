#pragma once
// The data checker: what the game relies on from its designer data, checked once at start-up
// (and by `railguard --check-data`) so a bad asset is refused with a message naming the file and
// record instead of hanging or crashing in the middle of a level. It lists every problem.

#include "core/DataProblem.h"
#include "core/GameData.h"

#include <array>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace rg {

// What the check holds the tables to. The app fills in the designer's own settings (tuning.json's
// levelManager.maxLevelPossible); the values here are the game's defaults for those settings.
struct DataCheckRules {
    // Highest level the game lets the player reach; levels 1 to this must exist.
    int maxLevelPossible = 10;
    // Enemy type indices a group may name: 1 the spider, 2 the big spider, 3 the bat.
    std::vector<int> enemyTypes = {1, 2, 3};
    // Ceilings on the experience one kill can give (seed count x seed experience of the enemy
    // and boss templates). Experience restarts at 0 every level, so the table is long enough
    // when no level can give as much as its last threshold even if every kill pays the ceiling.
    int maxExpPerEnemyKill = 5;
    int maxExpPerBossKill = 60;
    // Experience of one seed of each type (seeds.json). When given, a boss kill's ceiling is
    // what the boss table's own drops give instead of maxExpPerBossKill.
    std::optional<std::array<float, 3>> seedExp;
};

DataProblems CheckGameData(const GameData& data, const DataCheckRules& rules = {});

// Loads and checks the data folder, writes one line per problem (or a summary when all is well)
// and returns 0 when the data is good, 1 otherwise.
int RunDataCheck(const std::string& dataFolder, std::ostream& out, const DataCheckRules& rules = {});

}  // namespace rg
