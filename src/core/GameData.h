#pragma once
// All designer data the game reads at start-up, loaded from the data folder (assets/data):
// the level table and the train, gun, experience and boss assets, each with the file it came
// from so problems can be placed.

#include "core/BossData.h"
#include "core/DataProblem.h"
#include "core/DataSource.h"
#include "core/GunData.h"
#include "core/LevelData.h"
#include "core/TrainData.h"
#include "core/TrainExpData.h"

#include <optional>
#include <string>

namespace rg {

// File names inside the data folder.
inline constexpr const char* kLevelDataFileName = "levels.json";  // made from LD.csv
inline constexpr const char* kLevelCsvFileName = "LD.csv";
inline constexpr const char* kTrainDataFileName = "trains.json";
inline constexpr const char* kGunDataFileName = "guns.json";
inline constexpr const char* kTrainExpDataFileName = "train_exp.json";
inline constexpr const char* kBossDataFileName = "bosses.json";

struct GameData {
    LevelData levelData;
    TrainData trainData;
    GunData gunData;
    TrainExpData trainExpData;
    BossData bossData;

    DataSource levelSource;
    DataSource trainSource;
    DataSource gunSource;
    DataSource expSource;
    DataSource bossSource;
};

// Reads the five files; every problem of form (unreadable, not JSON, wrong or missing fields)
// is added to `problems`. The data is returned even then, with the faulty sources not usable.
GameData ReadGameData(const std::string& folder, DataProblems& problems);

struct GameDataLoad {
    std::optional<GameData> data;  // only when there is no problem at all
    DataProblems problems;
};

// What the game does at start-up: read every file, then check what the game relies on
// (CheckGameData). Either all the assets or the full list of problems.
struct DataCheckRules;
GameDataLoad LoadGameData(const std::string& folder);
GameDataLoad LoadGameData(const std::string& folder, const DataCheckRules& rules);

}  // namespace rg
