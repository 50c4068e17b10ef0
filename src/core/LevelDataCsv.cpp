/*
 * Turns the text of the level CSV into nested level records in two stages. ReadCsvRecords first
 * splits the whole text into records that remember their line, then CsvImport walks those past the
 * headers, holding one open level, checkpoint, wave and turn that markers replace while each line
 * adds its enemy group to the open turn. Nodes linked by pointers hold the tree during the walk,
 * and Assemble moves them into plain records at the end. Unreadable input leaves any stage as a
 * LevelDataCsvError, while lines passed over are only listed, so ImportLevelDataCsv assigns
 * nothing but a complete result.
 */
#include "core/LevelDataCsv.h"

#include "core/DecimalText.h"
#include "core/LevelData.h"
#include "platform/Log.h"

#include <deque>
#include <fmt/format.h>
#include <optional>
#include <utility>
#include <vector>

namespace rg {

using platform::Log;

std::string_view LevelCsvFieldName(int field) {
    switch (field) {
        case kCsvLevelMarker: return "level marker";
        case kCsvCheckpointMarker: return "checkpoint marker";
        case kCsvWaveMarker: return "wave marker";
        case kCsvTurnMarker: return "turn marker";
        case kCsvBossIndex: return "boss index";
        case kCsvBossDamageRate: return "boss damage rate";
        case kCsvBossHpRate: return "boss hp rate";
        case kCsvEnemyIndex: return "enemy index";
        case kCsvEnemyCount: return "enemy count";
        case kCsvEnemyDamageRate: return "enemy damage rate";
        case kCsvEnemyHpRate: return "enemy hp rate";
        case kCsvRideSeconds: return "riding time";
        default: return "unused";
    }
}

std::vector<CsvRecord> ReadCsvRecords(std::string_view text) {
    std::vector<CsvRecord> records;
    std::size_t i = 0;
    int line = 1;
    while (i <= text.size()) {
        CsvRecord record;
        record.line = line;
        const std::size_t start = i;
        std::string field;
        bool ended = false;
        while (!ended) {
            field.clear();
            // A quote has meaning only as the first character of a field; further in, as in a"b,
            // it is kept as ordinary text.
            if (i < text.size() && text[i] == '"') {
                // Kept because line moves on with each line end inside the quotes; for an unclosed
                // field it would otherwise point at the end of the text.
                const int quoteLine = line;
                ++i;
                while (true) {
                    if (i >= text.size()) {
                        // The excerpt starts at the record and is capped at 80 bytes, since an
                        // unclosed quote swallows the rest of the text.
                        throw LevelDataCsvError(quoteLine, static_cast<int>(record.fields.size()),
                                                std::string(text.substr(start, 80)),
                                                fmt::format("field {}: the quoted field is never closed",
                                                            record.fields.size()));
                    }
                    const char c = text[i++];
                    if (c == '"') {
                        if (i < text.size() && text[i] == '"') {
                            field += '"';
                            ++i;
                            continue;
                        }
                        break;
                    }
                    // CRLF must count once: its CR is passed over because an LF follows, and the
                    // LF then counts. A lone CR counts by itself.
                    if (c == '\n' || (c == '\r' && (i >= text.size() || text[i] != '\n'))) ++line;
                    field += c;
                }
                if (i < text.size() && text[i] != ',' && text[i] != '\n' && text[i] != '\r') {
                    throw LevelDataCsvError(line, static_cast<int>(record.fields.size()),
                                            std::string(text.substr(start, i - start + 1)),
                                            fmt::format("field {}: text after the closing quote",
                                                        record.fields.size()));
                }
            } else {
                while (i < text.size() && text[i] != ',' && text[i] != '\n' && text[i] != '\r') field += text[i++];
            }
            record.fields.push_back(field);
            // A comma always promises another field, so "a," gives "a" and an empty field, even at
            // the end of the text.
            if (i < text.size() && text[i] == ',') {
                ++i;
                continue;
            }
            ended = true;
        }
        record.text = std::string(text.substr(start, i - start));
        records.push_back(std::move(record));
        if (i >= text.size()) break;
        // CRLF, LF or a lone CR end the record.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        ++i;
        ++line;  // a final line end opens one last, empty record, as the game's import counts lines
    }
    return records;
}

namespace {

// Blank means spaces and tabs at most in every field, so a short separator line such as ",,," is
// not reported as skipped.
bool IsBlank(const CsvRecord& record) {
    for (const std::string& field : record.fields) {
        if (field.find_first_not_of(" \t") != std::string::npos) return false;
    }
    return true;
}

std::string DescribeProblem(int field, const std::string& text, bool missing) {
    if (missing) {
        return fmt::format("field {} ({}) is missing from the line {}", field, LevelCsvFieldName(field),
                           QuoteForMessage(text));
    }
    // These must be the columns read through Whole; a new whole-number column left out here would
    // be reported as "not a decimal number".
    const bool whole = field == kCsvBossIndex || field == kCsvEnemyIndex ||
                       field == kCsvEnemyCount || field == kCsvRideSeconds;
    return fmt::format("field {} ({}): {} is not {}", field, LevelCsvFieldName(field), QuoteForMessage(text),
                       whole ? "a whole number" : "a decimal number");
}

// The import keeps "current" records that later lines add to, and the records it starts with
// belong to no list. Nodes live in deques so those references stay valid while lists grow; the
// records are assembled from the nodes once the whole text has been read.
struct TurnNode {
    Turn turn;
};
struct WaveNode {
    std::vector<TurnNode*> turns;
};
struct CheckpointNode {
    int moveToCheckpointDuration = 0;
    std::vector<WaveNode*> waves;
};
struct LevelNode {
    std::vector<CheckpointNode*> checkpoints;
};

// Good for one Run: the node stores are never cleared, and line_ and fields_ point into records
// local to Run.
class CsvImport {
public:
    std::vector<Level> Run(std::string_view csvText, std::string_view resourceName, LevelCsvSkipped& skipped) {
        const std::vector<CsvRecord> lines = ReadCsvRecords(csvText);
        Log::Info(fmt::format("Start import {}length({})", resourceName, lines.size()));

        // The first node stays empty and becomes entry 0, so the first level marker fills
        // levels[1]. The level opened next is in no list and only gives early lines somewhere to
        // go.
        std::vector<LevelNode*> levels{&levelStore_.emplace_back()};
        LevelNode* level = &levelStore_.emplace_back();
        CheckpointNode* checkpoint = &checkpointStore_.emplace_back();
        WaveNode* wave = &waveStore_.emplace_back();
        TurnNode* turn = &turnStore_.emplace_back();

        // Starts past the three header records; a text with no more than those yields just the
        // empty entry 0.
        for (size_t i = 3; i < lines.size(); ++i) {
            line_ = lines[i].text;
            lineNumber_ = lines[i].line;
            fields_ = &lines[i].fields;
            Log::Info(fmt::format("row count = {}", fields_->size()));
            // From here on at least five fields exist, which is what lets the marker columns 0 to
            // 3 be read through At without a check.
            if (fields_->size() <= 4) {
                if (!IsBlank(lines[i])) skipped.shortLines.push_back(lineNumber_);
                continue;
            }

            // A marker opens only its own kind of record and leaves the lower ones as they were,
            // so a new level needs checkpoint, wave and turn markers too before groups land in it.
            if (!At(kCsvLevelMarker).empty()) {
                level = &levelStore_.emplace_back();
                levels.push_back(level);
            } else if (levels.size() == 1) {
                // Read into a level no list holds: lost.
                skipped.beforeFirstLevel.push_back(lineNumber_);
            }
            if (!At(kCsvCheckpointMarker).empty()) {
                checkpoint = &checkpointStore_.emplace_back();
                std::string_view ride = Field(kCsvRideSeconds);
                Log::Info(fmt::format("row{}-{}", i, ride));
                // Field 13 is needed only on lines that open a checkpoint; other lines may end
                // after field 10.
                checkpoint->moveToCheckpointDuration = Whole(kCsvRideSeconds, 1, kMaxRideSeconds);
                level->checkpoints.push_back(checkpoint);
            }
            if (!At(kCsvWaveMarker).empty()) {
                wave = &waveStore_.emplace_back();
                checkpoint->waves.push_back(wave);
            }
            if (!At(kCsvTurnMarker).empty()) {
                turn = &turnStore_.emplace_back();
                wave->turns.push_back(turn);
                // An empty boss index keeps the default boss with index 0, meaning none. Once an
                // index is given, even 0, both boss rates must be valid.
                if (!Field(kCsvBossIndex).empty()) {
                    const int index = Whole(kCsvBossIndex, 0, 1000);
                    const float damageRate = Decimal(kCsvBossDamageRate);
                    const float hpRate = Decimal(kCsvBossHpRate);
                    turn->turn.boss = Enemy(index, 1, damageRate, hpRate);
                }
            }
            // Every line that gets this far must carry a complete group, marker lines included;
            // one with six fields stops the import because field 7 is missing.
            const int index = Whole(kCsvEnemyIndex, 0, 1000);
            const int count = Whole(kCsvEnemyCount, 1, kMaxGroupCount);
            const float damageRate = Decimal(kCsvEnemyDamageRate);
            const float hpRate = Decimal(kCsvEnemyHpRate);
            turn->turn.enemies.emplace_back(index, count, damageRate, hpRate);
        }

        std::vector<Level> result;
        result.reserve(levels.size());
        for (LevelNode* levelNode : levels) result.push_back(Assemble(*levelNode));
        Log::Info("=> Finish import ");
        return result;
    }

private:
    // Moves the turns out of their nodes, which works because a turn is linked to one wave only,
    // when it is opened. Names stay empty here; UpdateName sets them.
    static Level Assemble(LevelNode& node) {
        Level level;
        for (CheckpointNode* checkpointNode : node.checkpoints) {
            CheckpointStation& checkpoint = level.checkpointStations.emplace_back();
            checkpoint.moveToCheckpointDuration = checkpointNode->moveToCheckpointDuration;
            for (WaveNode* waveNode : checkpointNode->waves) {
                Wave& wave = checkpoint.waves.emplace_back();
                for (TurnNode* turnNode : waveNode->turns) wave.turns.push_back(std::move(turnNode->turn));
            }
        }
        return level;
    }

    // Does no bounds check, so the caller must know the field exists; Field is the checked way in.
    const std::string& At(int field) const { return (*fields_)[static_cast<size_t>(field)]; }

    std::string_view Field(int field) const {
        if (static_cast<size_t>(field) >= fields_->size()) {
            throw LevelDataCsvError(lineNumber_, field, std::string(line_), true);
        }
        return At(field);
    }

    void OutOfRange(int field, std::string_view text, std::string_view range) const {
        throw LevelDataCsvError(lineNumber_, field, std::string(text),
                                fmt::format("field {} ({}): {} is outside {}", field, LevelCsvFieldName(field),
                                            QuoteForMessage(std::string(text)), range));
    }

    // Both limits are allowed values: an enemy count of 500 passes, while 501 is reported as
    // outside 1 to 500.
    int Whole(int field, int least, int most) const {
        std::string_view text = Field(field);
        auto value = ParseWholeNumber(text);
        if (!value) throw LevelDataCsvError(lineNumber_, field, std::string(text), false);
        if (*value < least || *value > most) OutOfRange(field, text, fmt::format("{} to {}", least, most));
        return *value;
    }

    // Rates scale health and damage: above 0, at most kMaxRate.
    float Decimal(int field) const {
        std::string_view text = Field(field);
        auto value = ParseDecimalNumber(text);
        if (!value) throw LevelDataCsvError(lineNumber_, field, std::string(text), false);
        // Written as a negated test so that a NaN, which fails every comparison, is rejected as
        // well.
        if (!(*value > 0.0f && *value <= kMaxRate)) OutOfRange(field, text, fmt::format("above 0 to {}", kMaxRate));
        return *value;
    }

    std::deque<LevelNode> levelStore_;
    std::deque<CheckpointNode> checkpointStore_;
    std::deque<WaveNode> waveStore_;
    std::deque<TurnNode> turnStore_;
    std::string_view line_;
    int lineNumber_ = 0;
    const std::vector<std::string>* fields_ = nullptr;
};

}  // namespace

// The base message is built while text is still whole. After that text has been moved from, so
// problem_ reads text_, which relies on text_ being declared before problem_.
LevelDataCsvError::LevelDataCsvError(int lineNumber, int field, std::string text, bool missing)
    : std::runtime_error(fmt::format("line {}, {}", lineNumber, DescribeProblem(field, text, missing))),
      lineNumber_(lineNumber),
      field_(field),
      text_(std::move(text)),
      missing_(missing),
      problem_(DescribeProblem(field, text_, missing)) {}

// Pass the problem as a std::string: a bare string literal converts to bool first and would select
// the other constructor.
LevelDataCsvError::LevelDataCsvError(int lineNumber, int field, std::string text, std::string problem)
    : std::runtime_error(fmt::format("line {}, {}", lineNumber, problem)),
      lineNumber_(lineNumber),
      field_(field),
      text_(std::move(text)),
      missing_(false),
      problem_(std::move(problem)) {}

void LevelData::ImportLevelDataCsv(std::string_view csvText, LevelCsvSkipped* skipped) {
    // Built aside and swapped in at the end, so a failed import leaves the table as it was.
    LevelCsvSkipped passedOver;
    levels = CsvImport().Run(csvText, "LD", passedOver);
    // Reached only after a successful import, and replaces the caller's lists rather than adding
    // to them; when the import throws they keep their old content.
    if (skipped) *skipped = std::move(passedOver);
}

}  // namespace rg
