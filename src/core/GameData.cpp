/*
 * Loads the five designer files into one GameData and decides whether the game may use it. Each
 * file passes through ReadAsset, which fills both the record and its DataSource and appends faults
 * to one shared list. LoadGameData then runs CheckGameData over the result, and hands the data out
 * only if that list is still empty.
 */
#include "core/GameData.h"

#include "core/GameDataCheck.h"
#include "core/GameDataJson.h"

namespace rg {
namespace {

template <typename Data, typename Read>
Data ReadAsset(const std::string& path, DataSource& source, DataProblems& problems, Read read) {
    JsonFile file = ReadJsonFile(path, problems);
    // The source must be in its final place before the reader is built on it, because the reader
    // places its problems through it.
    source = std::move(file.source);
    if (!file.value) return Data{};
    JsonRecordReader reader(source, problems);
    Data data = read(*file.value, reader);
    // One faulty field marks the whole file unusable, though the partly read data is still
    // returned.
    if (reader.ProblemCount() > 0) source.usable = false;
    return data;
}

}  // namespace

GameData ReadGameData(const std::string& folder, DataProblems& problems) {
    // "assets/data" becomes "assets/data/", while an empty folder stays empty, so the names
    // resolve against the working directory.
    const std::string prefix = folder.empty() || folder.back() == '/' ? folder : folder + "/";
    GameData data;
    data.levelData = ReadAsset<LevelData>(prefix + kLevelDataFileName, data.levelSource, problems, ReadLevelData);
    data.trainData = ReadAsset<TrainData>(prefix + kTrainDataFileName, data.trainSource, problems, ReadTrainData);
    data.gunData = ReadAsset<GunData>(prefix + kGunDataFileName, data.gunSource, problems, ReadGunData);
    data.trainExpData =
        ReadAsset<TrainExpData>(prefix + kTrainExpDataFileName, data.expSource, problems, ReadTrainExpData);
    data.bossData = ReadAsset<BossData>(prefix + kBossDataFileName, data.bossSource, problems, ReadBossData);
    return data;
}

GameDataLoad LoadGameData(const std::string& folder) { return LoadGameData(folder, DataCheckRules{}); }

GameDataLoad LoadGameData(const std::string& folder, const DataCheckRules& rules) {
    GameDataLoad result;
    GameData data = ReadGameData(folder, result.problems);
    // Runs even after read problems, so a single load reports faults of form and of content
    // together, those of form first.
    DataProblems checked = CheckGameData(data, rules);
    result.problems.insert(result.problems.end(), checked.begin(), checked.end());
    if (result.problems.empty()) {
        // Clean data has nothing left to place: the positions (an entry per value of every
        // file) would only hold memory for the whole run.
        for (DataSource* source : {&data.levelSource, &data.trainSource, &data.gunSource, &data.expSource,
                                   &data.bossSource}) {
            source->positions = JsonPositions{};
        }
        result.data = std::move(data);
    }
    return result;
}

}  // namespace rg
