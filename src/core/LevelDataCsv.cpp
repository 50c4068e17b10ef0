/*
 * Imports the level table from CSV text. Each row with more than four fields may open a new level,
 * checkpoint, wave and turn through its markers, in that order, and then adds one enemy group to
 * the current turn. Rows are first collected as nodes linked by pointers, and the nested records
 * are built from them after the last row. A field that is missing or does not parse throws
 * LevelDataCsvError, which ends the import.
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

namespace {

// For a missing field, text is the whole CSV line; otherwise it is the content that did not parse.
std::string DescribeProblem(int field, const std::string& text, bool missing) {
    if (missing) {
        return fmt::format("field {} ({}) is missing from the line {}", field, LevelCsvFieldName(field),
                           QuoteForMessage(text));
    }
    // These are the fields read with Whole; the rates are read with Decimal. A field that changes
    // its reader must change here too, or the message names the wrong kind of number.
    const bool whole = field == kCsvBossIndex || field == kCsvEnemyIndex ||
                       field == kCsvEnemyCount || field == kCsvRideSeconds;
    return fmt::format("field {} ({}): {} is not {}", field, LevelCsvFieldName(field), QuoteForMessage(text),
                       whole ? "a whole number" : "a decimal number");
}

// Empty parts are kept so that a part's index is its column: "a,,b" gives three parts and an empty
// text gives one. The parts are views into text, which must outlive them.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (true) {
        size_t at = text.find(separator, start);
        if (at == std::string_view::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, at - start));
        start = at + 1;
    }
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

// Holds the nodes and the current row of one import. Assemble moves the turns out of the nodes, so
// an instance serves a single Run.
class CsvImport {
public:
    std::vector<Level> Run(std::string_view csvText, std::string_view resourceName) {
        std::vector<std::string_view> lines = Split(csvText, '\n');
        Log::Info(fmt::format("Start import {}length({})", resourceName, lines.size()));

        // Entry 0 stays empty, so the first level marker fills levels[1]. The four records below
        // start outside the result, and what rows add to them before a matching marker is dropped.
        std::vector<LevelNode*> levels{&levelStore_.emplace_back()};
        LevelNode* level = &levelStore_.emplace_back();
        CheckpointNode* checkpoint = &checkpointStore_.emplace_back();
        WaveNode* wave = &waveStore_.emplace_back();
        TurnNode* turn = &turnStore_.emplace_back();

        for (size_t i = 3; i < lines.size(); ++i) {
            line_ = lines[i];
            lineNumber_ = static_cast<int>(i) + 1;
            fields_ = Split(line_, ',');
            Log::Info(fmt::format("row count = {}", fields_.size()));
            // Drops short rows, such as the empty one after a final line break. The markers below
            // are indexed without Field's range check and rely on this.
            if (fields_.size() <= 4) continue;

            // A marker opens a record at its own depth only. After a level marker, checkpoint,
            // wave and turn still refer to the earlier ones, so the row that starts a level needs
            // the lower markers too, or its enemies join the previous turn.
            if (!fields_[kCsvLevelMarker].empty()) {
                level = &levelStore_.emplace_back();
                levels.push_back(level);
            }
            if (!fields_[kCsvCheckpointMarker].empty()) {
                checkpoint = &checkpointStore_.emplace_back();
                std::string_view ride = Field(kCsvRideSeconds);
                Log::Info(fmt::format("row{}-{}", i, ride));
                checkpoint->moveToCheckpointDuration = Whole(kCsvRideSeconds);
                level->checkpoints.push_back(checkpoint);
            }
            if (!fields_[kCsvWaveMarker].empty()) {
                wave = &waveStore_.emplace_back();
                checkpoint->waves.push_back(wave);
            }
            if (!fields_[kCsvTurnMarker].empty()) {
                turn = &turnStore_.emplace_back();
                wave->turns.push_back(turn);
                // An empty boss index keeps the default boss, whose index 0 means there is none.
                // Boss fields are read only on a row with a turn marker, and the count is fixed at
                // 1.
                if (!Field(kCsvBossIndex).empty()) {
                    const int index = Whole(kCsvBossIndex);
                    const float damageRate = Decimal(kCsvBossDamageRate);
                    const float hpRate = Decimal(kCsvBossHpRate);
                    turn->turn.boss = Enemy(index, 1, damageRate, hpRate);
                }
            }
            // Read on each row that gets this far, so a row that opens a turn with a boss must
            // also carry an enemy group.
            const int index = Whole(kCsvEnemyIndex);
            const int count = Whole(kCsvEnemyCount);
            const float damageRate = Decimal(kCsvEnemyDamageRate);
            const float hpRate = Decimal(kCsvEnemyHpRate);
            turn->turn.enemies.emplace_back(index, count, damageRate, hpRate);
        }

        std::vector<Level> result;
        result.reserve(levels.size());
        // Building waits until all rows are read, because a later row can still add to a record
        // that is already in a list.
        for (LevelNode* levelNode : levels) result.push_back(Assemble(*levelNode));
        Log::Info("=> Finish import ");
        return result;
    }

private:
    static Level Assemble(LevelNode& node) {
        Level level;
        for (CheckpointNode* checkpointNode : node.checkpoints) {
            CheckpointStation& checkpoint = level.checkpointStations.emplace_back();
            checkpoint.moveToCheckpointDuration = checkpointNode->moveToCheckpointDuration;
            for (WaveNode* waveNode : checkpointNode->waves) {
                Wave& wave = checkpoint.waves.emplace_back();
                // Each turn node was put into one wave's list once, so its content can be moved
                // out instead of copied.
                for (TurnNode* turnNode : waveNode->turns) wave.turns.push_back(std::move(turnNode->turn));
            }
        }
        return level;
    }

    // Guards against rows that end before this column. The error gets its own copy of the line,
    // since line_ is only a view into the CSV text.
    std::string_view Field(int field) const {
        if (static_cast<size_t>(field) >= fields_.size()) {
            throw LevelDataCsvError(lineNumber_, field, std::string(line_), true);
        }
        return fields_[static_cast<size_t>(field)];
    }

    int Whole(int field) const {
        std::string_view text = Field(field);
        if (auto value = ParseWholeNumber(text)) return *value;
        throw LevelDataCsvError(lineNumber_, field, std::string(text), false);
    }

    float Decimal(int field) const {
        std::string_view text = Field(field);
        if (auto value = ParseDecimalNumber(text)) return *value;
        throw LevelDataCsvError(lineNumber_, field, std::string(text), false);
    }

    std::deque<LevelNode> levelStore_;
    std::deque<CheckpointNode> checkpointStore_;
    std::deque<WaveNode> waveStore_;
    std::deque<TurnNode> turnStore_;
    std::string_view line_;
    int lineNumber_ = 0;
    std::vector<std::string_view> fields_;
};

}  // namespace

// The base class message is built before text is moved into text_, so it can use text, while
// problem_ has to read text_. Members are initialised in the order of their declaration, so text_
// must stay declared before problem_.
LevelDataCsvError::LevelDataCsvError(int lineNumber, int field, std::string text, bool missing)
    : std::runtime_error(fmt::format("line {}, {}", lineNumber, DescribeProblem(field, text, missing))),
      lineNumber_(lineNumber),
      field_(field),
      text_(std::move(text)),
      missing_(missing),
      problem_(DescribeProblem(field, text_, missing)) {}

void LevelData::ImportLevelDataCsv(std::string_view csvText) {
    // Built aside and swapped in at the end, so a failed import leaves the table as it was.
    levels = CsvImport().Run(csvText, "LD");
}

}  // namespace rg
