// The level table and the train, gun, experience and boss assets, read and checked as the
// start and --check-data do.
#include "FuzzSupport.h"

#include "core/GameData.h"
#include "core/GameDataCheck.h"
#include "core/GameDataJson.h"

// One parsed document goes to all five readers, so four of them at least meet fields meant for
// another table.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    rg::DataProblems problems;
    rg::JsonFile file = rg::ParseJsonText(rg::fuzz::AsText(data, size), "fuzz.json", problems);
    // The readers dereference the value, so text that gave none ends here.
    if (!file.value) return 0;
    rg::GameData game;
    rg::JsonRecordReader reader(file.source, problems);
    game.levelData = rg::ReadLevelData(*file.value, reader);
    game.trainData = rg::ReadTrainData(*file.value, reader);
    game.gunData = rg::ReadGunData(*file.value, reader);
    game.trainExpData = rg::ReadTrainExpData(*file.value, reader);
    game.bossData = rg::ReadBossData(*file.value, reader);
    // All five tables came from one text, so CheckGameData gets the same source for each.
    game.levelSource = game.trainSource = game.gunSource = game.expSource = game.bossSource = file.source;
    rg::CheckGameData(game);
    // The messages are built and dropped, so the formatting runs on odd input too.
    for (const rg::DataProblem& problem : problems) (void)problem.ToString();
    (void)rg::FormatDataJson(rg::ToJson(game.levelData));
    return 0;
}
