#pragma once
// The level CSV: fourteen comma-separated fields per line, three header lines. Each data line
// carries one enemy group; a non-empty marker in fields 0 to 3 opens a level, checkpoint, wave or
// turn first. LevelData::ImportLevelDataCsv reads it; this header names the columns and the
// error a malformed line raises.

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace rg {

enum LevelCsvField : int {
    kCsvLevelMarker = 0,
    kCsvCheckpointMarker = 1,
    kCsvWaveMarker = 2,
    kCsvTurnMarker = 3,
    kCsvBossIndex = 4,
    kCsvBossDamageRate = 5,
    kCsvBossHpRate = 6,
    kCsvEnemyIndex = 7,
    kCsvEnemyCount = 8,
    kCsvEnemyDamageRate = 9,
    kCsvEnemyHpRate = 10,
    kCsvRideSeconds = 13,
};

// What a column holds, for messages ("enemy count").
std::string_view LevelCsvFieldName(int field);

// Fields follow RFC 4180: a field in double quotes may hold commas, line ends and doubled
// quotes (""). Records end at CRLF, LF or a lone CR. `line` is where the record starts.
struct CsvRecord {
    int line = 0;
    std::string text;  // the record as written, for messages
    std::vector<std::string> fields;
};
// Throws LevelDataCsvError on a quoted field that is never closed or is followed by text.
std::vector<CsvRecord> ReadCsvRecords(std::string_view text);

// Lines the import passed over although they hold something: too short to be read, or before the
// first level marker. The game's import skips them; the authoring command refuses them.
struct LevelCsvSkipped {
    std::vector<int> shortLines;
    std::vector<int> beforeFirstLevel;
};

// A line the import cannot read: a field it needs is missing or is not a number. The import
// stops and the level table keeps its previous content.
class LevelDataCsvError : public std::runtime_error {
public:
    // lineNumber counts from 1 as editors do; field counts from 0 as the column table does.
    LevelDataCsvError(int lineNumber, int field, std::string text, bool missing);
    // Any other problem, already worded ("field 13 (riding time): 99999 is outside 1 to 600").
    LevelDataCsvError(int lineNumber, int field, std::string text, std::string problem);

    int LineNumber() const { return lineNumber_; }
    int Field() const { return field_; }
    // The offending field text, or the whole line when the field is missing.
    const std::string& Text() const { return text_; }
    bool Missing() const { return missing_; }
    // What is wrong, without the line: `field 8 (enemy count): "x" is not a whole number`.
    const std::string& Problem() const { return problem_; }

private:
    int lineNumber_;
    int field_;
    std::string text_;
    bool missing_;
    std::string problem_;
};

}  // namespace rg
