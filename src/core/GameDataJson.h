#pragma once
// The JSON asset format of the designer data: readers that turn a parsed file into records
// (listing every problem they meet) and writers that turn records back into the text the
// authoring command saves. Files are objects whose members are named like the record fields.

#include "core/BossData.h"
#include "core/DataProblem.h"
#include "core/DataSource.h"
#include "core/GunData.h"
#include "core/JsonRecordReader.h"
#include "core/LevelData.h"
#include "core/TrainData.h"
#include "core/TrainExpData.h"

#include <optional>
#include <string>
#include <string_view>

namespace rg {

LevelData ReadLevelData(const Json& root, JsonRecordReader& reader);
TrainData ReadTrainData(const Json& root, JsonRecordReader& reader);
GunData ReadGunData(const Json& root, JsonRecordReader& reader);
TrainExpData ReadTrainExpData(const Json& root, JsonRecordReader& reader);
BossData ReadBossData(const Json& root, JsonRecordReader& reader);

Json ToJson(const LevelData& data);
Json ToJson(const TrainData& data);
Json ToJson(const GunData& data);
Json ToJson(const TrainExpData& data);
Json ToJson(const BossData& data);

// The saved text: two-space indents, a record whose members are all plain values on one line
// (an enemy group reads as one line), a final line feed.
std::string FormatDataJson(const Json& value);

// A data file read and parsed. On failure `value` is empty and a problem naming the file (and
// the line and column of a syntax error) has been added.
struct JsonFile {
    std::optional<Json> value;
    DataSource source;
};
JsonFile ReadJsonFile(const std::string& path, DataProblems& problems);
// The same for text already in memory; `file` names it in messages.
JsonFile ParseJsonText(std::string_view text, const std::string& file, DataProblems& problems);

// Writes `text` to a temporary file beside `path` and renames it over `path`, so a failure never
// leaves a half-written asset. Returns an empty text or the reason it failed.
std::string WriteTextFileAtomically(const std::string& path, std::string_view text);

}  // namespace rg
