/*
 * Runs three commands on data files: importing a level CSV into JSON, relabelling levels and
 * rebuilding the experience table. Each reads its input, gathers or catches the problems, and
 * calls Save only once nothing is wrong, so bad input returns 1 before the target is written.
 * Problems go to the error stream and a closing count to the output stream. The commands share no
 * state; each one loads its data afresh.
 */
#include "core/DataAuthoring.h"

#include "core/DecimalText.h"
#include "core/GameData.h"
#include "core/GameDataCheck.h"
#include "core/GameDataJson.h"
#include "core/LevelDataCsv.h"
#include "platform/BoundedInput.h"
#include "platform/FileSystem.h"

#include <fmt/format.h>

namespace rg {
namespace {

void PrintProblems(const DataProblems& problems, std::ostream& err) {
    for (const DataProblem& problem : problems) err << problem.ToString() << '\n';
}

// An empty text from the writer means success; any other text is the failure, printed as it is.
// Callers turn false into exit code 1.
bool Save(const std::string& path, const Json& json, std::ostream& err) {
    const std::string failure = WriteTextFileAtomically(path, FormatDataJson(json));
    if (failure.empty()) return true;
    err << failure << '\n';
    return false;
}

// What the import read must be the whole table: a line it passed over, a table without levels
// or a record the game would refuse means the file is not what the designer meant.
DataProblems CheckImported(const std::string& csvPath, const LevelData& data, const LevelCsvSkipped& skipped) {
    DataProblems problems;
    for (int line : skipped.shortLines) {
        problems.push_back({csvPath, line, 1, "the line has 4 fields or fewer, so it cannot be read (cut short?)"});
    }
    for (int line : skipped.beforeFirstLevel) {
        problems.push_back({csvPath, line, 1, "the line comes before the first level marker, so it belongs to no level"});
    }
    // Entry 0 is not a level of the table, so one imported level already makes two entries.
    if (data.levels.size() < 2) problems.push_back({csvPath, 0, 0, "no level in the table (is it empty or only the header?)"});
    GameData game;
    game.levelData = data;
    game.levelSource.file = csvPath;
    // Only the level table is filled here. The other tables are marked as not usable, since this
    // `GameData` holds nothing read for them.
    for (DataSource* other : {&game.trainSource, &game.gunSource, &game.expSource, &game.bossSource}) other->usable = false;
    DataCheckRules rules;
    rules.maxLevelPossible = 0;  // the table's length is the designer's to choose here
    const DataProblems checked = CheckGameData(game, rules);
    // The check's findings are added to the import's own, so the designer sees both kinds in one
    // go.
    problems.insert(problems.end(), checked.begin(), checked.end());
    return problems;
}

}  // namespace

int RunImportLevels(const std::string& csvPath, const std::string& jsonPath, std::ostream& out, std::ostream& err) {
    platform::PosixFileSystem files;
    std::string csv;
    if (int error = files.ReadFile(csvPath, csv); error != 0) {
        err << fmt::format("{}: cannot read the file: {}\n", csvPath, platform::ReadErrorText(error));
        return 1;
    }
    LevelData data;
    LevelCsvSkipped skipped;
    try {
        // Lines that are passed over do not throw; they are collected in `skipped` and turned into
        // problems by CheckImported. A thrown error ends the import at its line.
        data.ImportLevelDataCsv(csv, &skipped);
    } catch (const LevelDataCsvError& error) {
        err << fmt::format("{}:{}: {}; {} left unchanged\n", csvPath, error.LineNumber(), error.Problem(), jsonPath);
        return 1;
    }
    if (const DataProblems problems = CheckImported(csvPath, data, skipped); !problems.empty()) {
        PrintProblems(problems, err);
        err << jsonPath << ": left unchanged\n";
        return 1;
    }
    if (!Save(jsonPath, ToJson(data), err)) return 1;
    out << fmt::format("{}: {} levels imported into {}\n", csvPath, data.levels.size() - 1, jsonPath);
    return 0;
}

int RunUpdateNames(const std::string& jsonPath, std::ostream& out, std::ostream& err) {
    DataProblems problems;
    JsonFile file = ReadJsonFile(jsonPath, problems);
    LevelData data;
    if (file.value) {
        JsonRecordReader reader(file.source, problems);
        data = ReadLevelData(*file.value, reader);
    }
    // Reading the file and converting its records report into the same list, so this one test
    // covers both steps before anything is changed.
    if (!problems.empty()) {
        PrintProblems(problems, err);
        err << jsonPath << ": left unchanged\n";
        return 1;
    }
    data.UpdateName();
    if (!Save(jsonPath, ToJson(data), err)) return 1;
    out << fmt::format("{}: relabelled {} levels\n", jsonPath, data.levels.size());
    return 0;
}

int RunUpdateExp(const std::string& jsonPath, const std::optional<std::string>& expInput, std::ostream& out,
                 std::ostream& err) {
    DataProblems problems;
    JsonFile file = ReadJsonFile(jsonPath, problems);
    TrainExpData data;
    if (file.value) {
        JsonRecordReader reader(file.source, problems);
        data = ReadTrainExpData(*file.value, reader);
    }
    if (!problems.empty()) {
        PrintProblems(problems, err);
        err << jsonPath << ": left unchanged\n";
        return 1;
    }
    // Replaced before the rebuild, so the new text is saved together with the thresholds made from
    // it.
    if (expInput) data.expInput = *expInput;
    try {
        data.UpdateExp();
    } catch (const ExpInputError& error) {
        // Text from the command line has no position in the file, so the message names the option
        // instead.
        std::string place = "--input";
        if (!expInput) {
            // The thresholds are plain ASCII, so the piece sits `offset` characters after the
            // opening quote of the text.
            place = jsonPath;
            if (auto at = file.source.positions.Find("expInput")) {
                // The extra 1 steps over the opening quote: with the quote at column 15 and an
                // offset of 4, the piece is at column 20.
                place += fmt::format(":{}:{}", at->line, at->column + 1 + static_cast<int>(error.Offset()));
            }
        }
        err << fmt::format("{}: expInput piece {}: {} is not a whole number; {} left unchanged\n", place,
                           error.Piece(), QuoteForMessage(error.Text()), jsonPath);
        return 1;
    }
    // The train levels up as the thresholds are passed one after another.
    for (size_t i = 2; i < data.exps.size(); ++i) {
        const int before = data.exps[i - 1];
        if (data.exps[i] > before) continue;
        err << fmt::format("{}: expInput piece {}: threshold {} is not above {}; {} left unchanged\n",
                           expInput ? "--input" : jsonPath, i - 1, data.exps[i],
                           i == 2 ? "0" : fmt::format("the one before ({})", before), jsonPath);
        return 1;
    }
    if (!Save(jsonPath, ToJson(data), err)) return 1;
    // Leaves out the two entries ahead of the first threshold.
    out << fmt::format("{}: {} experience thresholds\n", jsonPath, data.exps.size() - 2);
    return 0;
}

}  // namespace rg
