/*
 * Each command reads its whole input, builds the new data in memory and writes the target as its
 * last step, so an early return leaves the target untouched. The two commands that rework a JSON
 * file collect the reader's problems and stop at the first sign of any.
 */
#include "core/DataAuthoring.h"

#include "core/DecimalText.h"
#include "core/GameDataJson.h"
#include "core/LevelDataCsv.h"
#include "platform/FileSystem.h"

#include <fmt/format.h>

namespace rg {
namespace {

void PrintProblems(const DataProblems& problems, std::ostream& err) {
    for (const DataProblem& problem : problems) err << problem.ToString() << '\n';
}

// The writer returns an empty text on success and the reason otherwise, which is passed on here.
bool Save(const std::string& path, const Json& json, std::ostream& err) {
    const std::string failure = WriteTextFileAtomically(path, FormatDataJson(json));
    if (failure.empty()) return true;
    err << failure << '\n';
    return false;
}

}  // namespace

int RunImportLevels(const std::string& csvPath, const std::string& jsonPath, std::ostream& out, std::ostream& err) {
    platform::PosixFileSystem files;
    std::string csv;
    if (int error = files.ReadFile(csvPath, csv); error != 0) {
        err << fmt::format("{}: cannot read the file: {}\n", csvPath, platform::ErrnoText(error));
        return 1;
    }
    LevelData data;
    try {
        data.ImportLevelDataCsv(csv);
    } catch (const LevelDataCsvError& error) {
        err << fmt::format("{}:{}: {}; {} left unchanged\n", csvPath, error.LineNumber(), error.Problem(), jsonPath);
        return 1;
    }
    if (!Save(jsonPath, ToJson(data), err)) return 1;
    // The count is one less than the records held, whereas RunUpdateNames reports them all.
    out << fmt::format("{}: {} levels imported into {}\n", csvPath, data.levels.size() - 1, jsonPath);
    return 0;
}

int RunUpdateNames(const std::string& jsonPath, std::ostream& out, std::ostream& err) {
    DataProblems problems;
    JsonFile file = ReadJsonFile(jsonPath, problems);
    LevelData data;
    // Without a value the data keeps its defaults, and only the check of `problems` below stops it
    // from replacing the file. A failed read must therefore have added a problem.
    if (file.value) {
        JsonRecordReader reader(file.source, problems);
        data = ReadLevelData(*file.value, reader);
    }
    // One bad record is enough to stop, because the file is rewritten whole from what was read.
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
    // This has to come before the rebuild, which works from the text held in the data.
    if (expInput) data.expInput = *expInput;
    try {
        data.UpdateExp();
    } catch (const ExpInputError& error) {
        // Blames the command line when the text came from there, otherwise the file, with line and
        // column if the position is known.
        std::string place = "--input";
        if (!expInput) {
            // The thresholds are plain ASCII, so the piece sits `offset` characters after the
            // opening quote of the text.
            place = jsonPath;
            if (auto at = file.source.positions.Find("expInput")) {
                // The 1 steps over the opening quote: a quote at column 15 and an offset of 4 give
                // column 20.
                place += fmt::format(":{}:{}", at->line, at->column + 1 + static_cast<int>(error.Offset()));
            }
        }
        err << fmt::format("{}: expInput piece {}: {} is not a whole number; {} left unchanged\n", place,
                           error.Piece(), QuoteForMessage(error.Text()), jsonPath);
        return 1;
    }
    if (!Save(jsonPath, ToJson(data), err)) return 1;
    out << fmt::format("{}: {} experience thresholds\n", jsonPath, data.exps.size() - 2);
    return 0;
}

}  // namespace rg
