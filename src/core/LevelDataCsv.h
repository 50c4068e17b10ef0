#pragma once
// The level CSV: fourteen comma-separated fields per line, three header lines. Each data line
// carries one enemy group; a non-empty marker in fields 0 to 3 opens a level, checkpoint, wave or
// turn first. LevelData::ImportLevelDataCsv reads it; this header names the columns and the
// error a malformed line raises.

#include <stdexcept>
#include <string>
#include <string_view>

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

// A line the import cannot read: a field it needs is missing or is not a number. The import
// stops and the level table keeps its previous content.
class LevelDataCsvError : public std::runtime_error {
public:
    // lineNumber counts from 1 as editors do; field counts from 0 as the column table does.
    LevelDataCsvError(int lineNumber, int field, std::string text, bool missing);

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
