/*
 * Feeds level tables written as CSV text to the importer, and checks the tree of levels,
 * checkpoints, waves, turns and enemy groups that comes out. Other tests cover the parts around
 * it: number and quote parsing, labels, the experience table and the authoring commands that turn
 * these inputs into JSON files. ImportLevelDataCsv and UpdateExp report bad input by throwing an
 * error with its position, while the Run commands write a message to the error stream, return 1
 * and leave the target file as it was. Whole tables are compared through their formatted JSON.
 */
#include "core/DataAuthoring.h"
#include "core/DecimalText.h"
#include "core/GameData.h"
#include "core/GameDataJson.h"
#include "core/LevelData.h"
#include "core/LevelDataCsv.h"
#include "core/TrainExpData.h"
#include "platform/Log.h"

#include "DataTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace rg {
namespace {

using testing::TempDataFolder;

const std::string kHeader =
    "title,,,,,,,,,,,,,\n"
    "Level,Checkpoint,Wave,Turn,Boss,BossDmg,BossHp,Enemy,Count,Dmg,Hp,Kind,Note,Ride\n"
    "units,,,,,,,,,,,,,\n";

// A full 14-field data line.
std::string Row(std::string level, std::string checkpoint, std::string wave, std::string turn, std::string boss,
                std::string enemy, std::string count, std::string ride = "", std::string rates = "1,1",
                std::string bossRates = "") {
    // Both rate arguments carry two fields joined by a comma. A boss without rates gets 0.5 and
    // 1.5; without a boss a lone comma keeps the two fields empty, so the later columns do not
    // shift and the line still has 14 fields.
    if (!boss.empty() && bossRates.empty()) bossRates = "0.5,1.5";
    if (bossRates.empty()) bossRates = ",";
    return level + "," + checkpoint + "," + wave + "," + turn + "," + boss + "," + bossRates + "," + enemy + "," +
           count + "," + rates + ",note,note," + ride + "\n";
}

// Two levels: the second opens a checkpoint without a wave or turn marker on its first line.
std::string SampleCsv() {
    return kHeader +
           Row("1", "1", "1", "1", "", "1", "3", "25") +
           Row("", "", "", "", "", "3", "1") +
           Row("", "", "", "2", "2", "2", "2") +
           Row("", "", "2", "1", "", "1", "4", "", "1.25,2") +
           Row("", "2", "", "", "", "3", "5", "40") +  // goes to the last turn opened
           Row("", "", "1", "1", "", "1", "6") +
           "\n" +
           Row("2", "1", "1", "1", "1", "2", "7", "60");
}

TEST(LevelDataCsv, BuildsLevelsCheckpointsWavesTurnsAndGroups) {
    LevelData data;
    data.ImportLevelDataCsv(SampleCsv());

    // Entry 0 is an empty placeholder, so levels[n] is level n and two levels make three entries.
    // The sizes are asserted, not just expected, because the indexing that follows would otherwise
    // read past the end.
    ASSERT_EQ(data.levels.size(), 3u);
    EXPECT_TRUE(data.levels[0].checkpointStations.empty());

    const Level& one = data.levels[1];
    ASSERT_EQ(one.checkpointStations.size(), 2u);
    const CheckpointStation& first = one.checkpointStations[0];
    // The riding time is taken from the line that opens the checkpoint; the following lines of the
    // checkpoint leave that field empty.
    EXPECT_EQ(first.moveToCheckpointDuration, 25);
    ASSERT_EQ(first.waves.size(), 2u);
    ASSERT_EQ(first.waves[0].turns.size(), 2u);

    const Turn& opening = first.waves[0].turns[0];
    EXPECT_FALSE(opening.HasBoss());
    EXPECT_EQ(opening.boss.index, 0);
    ASSERT_EQ(opening.enemies.size(), 2u);
    EXPECT_EQ(opening.enemies[0].index, 1);
    EXPECT_EQ(opening.enemies[0].count, 3);
    EXPECT_EQ(opening.enemies[1].index, 3);

    const Turn& bossTurn = first.waves[0].turns[1];
    EXPECT_TRUE(bossTurn.HasBoss());
    EXPECT_EQ(bossTurn.boss.index, 2);
    // The table has no column for a number of bosses; a boss field always gives one.
    EXPECT_EQ(bossTurn.boss.count, 1);
    EXPECT_FLOAT_EQ(bossTurn.boss.damageRate, 0.5f);
    EXPECT_FLOAT_EQ(bossTurn.boss.hpRate, 1.5f);

    // The new checkpoint's first line had no wave or turn marker: its group joined the last turn
    // of the previous checkpoint, and the checkpoint got its wave from the next marker.
    const Turn& carried = first.waves[1].turns[0];
    ASSERT_EQ(carried.enemies.size(), 2u);
    EXPECT_FLOAT_EQ(carried.enemies[0].damageRate, 1.25f);
    EXPECT_FLOAT_EQ(carried.enemies[0].hpRate, 2.0f);
    EXPECT_EQ(carried.enemies[1].index, 3);
    EXPECT_EQ(carried.enemies[1].count, 5);
    const CheckpointStation& second = one.checkpointStations[1];
    // The riding time belongs to the new checkpoint although the enemy group on the same line went
    // to the previous one.
    EXPECT_EQ(second.moveToCheckpointDuration, 40);
    ASSERT_EQ(second.waves.size(), 1u);
    ASSERT_EQ(second.waves[0].turns.size(), 1u);
    EXPECT_EQ(second.waves[0].turns[0].enemies[0].count, 6);

    // at() throws on a missing entry, which fails the test instead of reading outside the vectors.
    const Turn& two = data.levels[2].checkpointStations.at(0).waves.at(0).turns.at(0);
    EXPECT_EQ(two.boss.index, 1);
    EXPECT_EQ(two.enemies.at(0).count, 7);
    EXPECT_EQ(data.levels[2].checkpointStations[0].moveToCheckpointDuration, 60);
}

// The plain import is lenient here: it drops such lines and goes on. RunImportLevels refuses the
// same input, as a later test shows.
TEST(LevelDataCsv, LinesBeforeTheFirstLevelAreLostAndShortLinesSkipped) {
    LevelData data;
    // The group of 9 has no level to go to and is lost with its checkpoint, wave and turn. The
    // line of four fields is skipped, and the group of 2 then opens level 1 as if it were the
    // first data line.
    data.ImportLevelDataCsv(kHeader + Row("", "1", "1", "1", "", "1", "9", "30") + "a,b,c,d\n" +
                            Row("1", "1", "1", "1", "", "2", "2", "20"));
    ASSERT_EQ(data.levels.size(), 2u);
    const auto& turns = data.levels[1].checkpointStations.at(0).waves.at(0).turns;
    ASSERT_EQ(turns.size(), 1u);
    ASSERT_EQ(turns[0].enemies.size(), 1u);
    EXPECT_EQ(turns[0].enemies[0].count, 2);

    LevelData headersOnly;
    // Two lines are fewer than the three headings: the import must not run past the end, and
    // leaves just the placeholder.
    headersOnly.ImportLevelDataCsv("a\nb");
    EXPECT_EQ(headersOnly.levels.size(), 1u);
}

TEST(LevelDataCsv, ElevenFieldLineAddsAGroupToTheCurrentTurn) {
    LevelData data;
    // Seven empty fields, then type 3, count 4 and the rates 1.5 and 2 in fields 7 to 10. The line
    // opens no checkpoint, so it may end before the riding time in field 13.
    data.ImportLevelDataCsv(kHeader + Row("1", "1", "1", "1", "", "1", "1", "30") + ",,,,,,,3,4,1.5,2");
    const auto& enemies = data.levels.at(1).checkpointStations.at(0).waves.at(0).turns.at(0).enemies;
    ASSERT_EQ(enemies.size(), 2u);
    EXPECT_EQ(enemies[1].index, 3);
    EXPECT_EQ(enemies[1].count, 4);
    EXPECT_FLOAT_EQ(enemies[1].damageRate, 1.5f);
    EXPECT_FLOAT_EQ(enemies[1].hpRate, 2.0f);
}

TEST(LevelDataCsv, CarriageReturnLineEndsImportTheSame) {
    std::string crlf;
    for (char c : SampleCsv()) {
        // Puts a carriage return before each line feed; the rest of the text stays the same.
        if (c == '\n') crlf += '\r';
        crlf += c;
    }
    LevelData unix;
    unix.ImportLevelDataCsv(SampleCsv());
    LevelData windows;
    windows.ImportLevelDataCsv(crlf);
    EXPECT_EQ(FormatDataJson(ToJson(windows)), FormatDataJson(ToJson(unix)));

    // The carriage return stays in the last field; an 11-field line ends on a number.
    LevelData shortLines;
    shortLines.ImportLevelDataCsv(kHeader + Row("1", "1", "1", "1", "", "1", "1", "30") + ",,,,,,,3,4,1.5,2\r\n");
    EXPECT_FLOAT_EQ(shortLines.levels.at(1).checkpointStations[0].waves[0].turns[0].enemies.at(1).hpRate, 2.0f);
}

TEST(LevelDataCsv, ReadsDecimalPointsWhateverTheLocale) {
    // A null name asks for the current locale without changing it. The answer is copied, because
    // the next setlocale call may overwrite the text it points to.
    const char* previous = std::setlocale(LC_ALL, nullptr);
    const std::string saved = previous ? previous : "C";
    const char* german = nullptr;
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE", "fr_FR.UTF-8"}) {
        // setlocale returns null for a locale that is not installed and then changes nothing, so
        // the first name that works stays in force for the import.
        if (std::setlocale(LC_ALL, name)) {
            german = name;
            break;
        }
    }
    if (!german) GTEST_SKIP() << "no locale with a decimal comma is installed";
    LevelData data;
    // A parser that follows the locale would stop at the point in 1.5 and read 1.
    data.ImportLevelDataCsv(kHeader + Row("1", "1", "1", "1", "", "1", "1", "30", "1.5,0.25"));
    // The locale belongs to the whole process, so it is put back before the checks.
    std::setlocale(LC_ALL, saved.c_str());
    const Enemy& group = data.levels.at(1).checkpointStations[0].waves[0].turns[0].enemies.at(0);
    EXPECT_FLOAT_EQ(group.damageRate, 1.5f) << "under " << german;
    EXPECT_FLOAT_EQ(group.hpRate, 0.25f) << "under " << german;
}

TEST(LevelDataCsv, LogsTheImport) {
    platform::ScopedLogCapture log;
    LevelData data;
    data.ImportLevelDataCsv(kHeader + Row("1", "1", "1", "1", "", "1", "1", "30") + "\n");
    // Three headings, one data line and two empty lines make six. Row ends its line itself and the
    // extra line feed ends an empty one, after which the end of the text counts as another.
    EXPECT_EQ(log->Count("Start import LDlength(6)"), 1);  // the final line feed ends an empty line
    // The headings log no field count, or there would be four messages with 14. An empty line
    // still splits into one field, which gives the two messages with 1.
    EXPECT_EQ(log->Count("row count = 14"), 1);
    EXPECT_EQ(log->Count("row count = 1"), 2);
    EXPECT_EQ(log->Count("row3-30"), 1);
    EXPECT_EQ(log->Count("=> Finish import "), 1);
}

// One faulty line and the error it must raise. When missing is true the line ends before the
// wanted field, and the error carries the whole line as its text, since there is no field to
// quote.
struct BadLine {
    const char* what;
    std::string line;
    int field;
    std::string text;
    bool missing;
};

// A failed import must not leave a half-filled table. The field in the error is the first one that
// cannot be used: a line of nine fields ends after the count, so field 9 is named, and a line that
// opens a checkpoint with eleven fields lacks field 13.
TEST(LevelDataCsv, MalformedLineStopsTheImportAndKeepsTheTable) {
    const std::vector<BadLine> cases = {
        {"count not a number", Row("", "", "", "", "", "1", "three"), kCsvEnemyCount, "three", false},
        {"count with a fraction", Row("", "", "", "", "", "1", "2.5"), kCsvEnemyCount, "2.5", false},
        {"empty enemy index", Row("", "", "", "", "", "", "2"), kCsvEnemyIndex, "", false},
        {"bad rate", Row("", "", "", "", "", "1", "2", "", "x,1"), kCsvEnemyDamageRate, "x", false},
        {"bad boss rate", Row("", "", "", "1", "1", "1", "2", "", "1,1", "1,1..2"), kCsvBossHpRate, "1..2", false},
        {"bad riding time", Row("", "1", "1", "1", "", "1", "2", "soon"), kCsvRideSeconds, "soon", false},
        {"checkpoint line without its riding time", ",1,1,1,,,,1,2,1,1", kCsvRideSeconds, ",1,1,1,,,,1,2,1,1",
         true},
        {"line too short for a group", ",,,,,,,1,2", kCsvEnemyDamageRate, ",,,,,,,1,2", true},
    };
    for (const BadLine& bad : cases) {
        SCOPED_TRACE(bad.what);
        LevelData data;
        // Four entries cannot come from the input below, which would make two, so finding four
        // afterwards proves that the old table was kept.
        data.levels.resize(4);
        try {
            data.ImportLevelDataCsv(kHeader + Row("1", "1", "1", "1", "", "1", "1", "30") + bad.line);
            ADD_FAILURE() << "imported";
        } catch (const LevelDataCsvError& error) {
            // Three headings and one good line come first, so the bad line is the fifth.
            EXPECT_EQ(error.LineNumber(), 5);
            EXPECT_EQ(error.Field(), bad.field);
            EXPECT_EQ(error.Text(), bad.missing ? bad.line : bad.text);
            EXPECT_EQ(error.Missing(), bad.missing);
        }
        EXPECT_EQ(data.levels.size(), 4u);
    }
}

// The text must be a number as a whole, apart from blanks and a carriage return around it. An
// empty optional means refused, which keeps a bad text apart from a real 0.
TEST(LevelDataCsv, NumberParsing) {
    struct Whole {
        const char* text;
        std::optional<int> value;
    };
    // One sign at most is accepted, exponents are not, and a value too large for int is refused
    // rather than cut.
    for (const Whole& c : std::vector<Whole>{{"12", 12}, {" +7\r", 7}, {"-3", -3}, {"\t0 ", 0}, {"", {}},
                                             {" ", {}}, {"1e3", {}}, {"+-1", {}}, {"12a", {}},
                                             {"99999999999", {}}}) {
        EXPECT_EQ(ParseWholeNumber(c.text), c.value) << '"' << c.text << '"';
    }
    struct Decimal {
        const char* text;
        std::optional<float> value;
    };
    // Unlike whole numbers these may have an exponent: 2e1 is 20. A decimal comma, the words inf
    // and nan, and 1e99, which is beyond the range of float, are refused.
    for (const Decimal& c : std::vector<Decimal>{{"1.5", 1.5f}, {"-.25", -0.25f}, {"+2", 2.0f}, {"2e1", 20.0f},
                                                 {" 3 \r", 3.0f}, {"1,5", {}}, {"inf", {}}, {"nan", {}},
                                                 {"", {}}, {"1.5.", {}}, {"1e99", {}}}) {
        EXPECT_EQ(ParseDecimalNumber(c.text), c.value) << '"' << c.text << '"';
    }
}

TEST(LevelDataCsv, UpdateNameLabelsByPositionAndKeepsBossNames) {
    LevelData data;
    data.ImportLevelDataCsv(SampleCsv());
    // Boss names are not made from positions, so one that was set by hand has to survive the
    // relabelling.
    data.levels[1].checkpointStations[0].waves[0].turns[1].boss.name = "Big one";
    data.UpdateName();
    // Levels are labelled with their index from 0, because entry 0 is the placeholder;
    // checkpoints, waves, turns and enemies count from 1.
    EXPECT_EQ(data.levels[0].name, " 0");
    EXPECT_EQ(data.levels[2].name, " 2");
    const CheckpointStation& second = data.levels[1].checkpointStations[1];
    EXPECT_EQ(second.name, "Checkpoint 2");
    const Wave& wave = data.levels[1].checkpointStations[0].waves[0];
    EXPECT_EQ(wave.name, "Wave 1");
    EXPECT_EQ(wave.turns[1].name, "Turn 2");
    // The number is the place in the turn, not the enemy's type: this second group has index 3.
    EXPECT_EQ(wave.turns[0].enemies[1].name, "Enemy 2");
    EXPECT_EQ(wave.turns[1].boss.name, "Big one");
    EXPECT_EQ(wave.turns[0].boss.name, "");
}

// The copy constructor leaves the name empty while the four numbers carry over, so a copied group
// has no label until UpdateName gives it one.
TEST(LevelDataCsv, EnemyCopyTakesTheNumbersNotTheLabel) {
    Enemy original(3, 4, 1.5f, 2.0f);
    original.name = "Enemy 1";
    Enemy copy(original);
    EXPECT_EQ(copy.name, "");
    EXPECT_EQ(copy.index, 3);
    EXPECT_EQ(copy.count, 4);
    EXPECT_FLOAT_EQ(copy.damageRate, 1.5f);
    EXPECT_FLOAT_EQ(copy.hpRate, 2.0f);
    Enemy fresh;
    EXPECT_FLOAT_EQ(fresh.damageRate, 1.0f);
    EXPECT_FLOAT_EQ(fresh.hpRate, 1.0f);
}

TEST(LevelDataCsv, UpdateExpBuildsTheTableAndStopsAtAnEmptyPiece) {
    TrainExpData table;
    // The blank after the first comma is accepted. Two zeros are put in front, so that exps[n] is
    // the threshold for level n and the first number, 10, is the one for level 2.
    table.expInput = "10, 25,45";
    table.UpdateExp();
    EXPECT_EQ(table.exps, (std::vector<int>{0, 0, 10, 25, 45}));

    table.expInput = "10,25,45,";
    try {
        table.UpdateExp();
        ADD_FAILURE() << "accepted a trailing comma";
    } catch (const ExpInputError& error) {
        // Pieces count from 1 and offsets from 0. The text is nine characters long, so the empty
        // fourth piece after the last comma starts at offset 9, the very end.
        EXPECT_EQ(error.Piece(), 4);
        EXPECT_EQ(error.Offset(), 9u);
        EXPECT_EQ(error.Text(), "");
    }
    // Cleared and partly refilled, as far as it got.
    EXPECT_EQ(table.exps, (std::vector<int>{0, 0, 10, 25, 45}));
}

TEST(LevelDataCsv, ImportCommandWritesJsonOrLeavesItUntouched) {
    TempDataFolder folder;
    folder.Write("LD.csv", SampleCsv());
    std::ostringstream out;
    std::ostringstream err;
    ASSERT_EQ(RunImportLevels(folder.File("LD.csv"), folder.File("levels.json"), out, err), 0) << err.str();
    const std::string good = folder.Read("levels.json");

    // What was written reads back as the same table.
    DataProblems problems;
    // Problems found while reading the file and while turning it into levels collect in the same
    // list, so one check at the end covers both steps.
    JsonFile file = ReadJsonFile(folder.File("levels.json"), problems);
    ASSERT_TRUE(file.value);
    JsonRecordReader reader(file.source, problems);
    LevelData loaded = ReadLevelData(*file.value, reader);
    EXPECT_TRUE(problems.empty());
    EXPECT_EQ(FormatDataJson(ToJson(loaded)), good);

    folder.Write("LD.csv", SampleCsv() + ",,,,,,,1,lots,1,1,,,\n");
    err.str("");
    EXPECT_EQ(RunImportLevels(folder.File("LD.csv"), folder.File("levels.json"), out, err), 1);
    EXPECT_EQ(folder.Read("levels.json"), good);
    const std::string message = err.str();
    EXPECT_NE(message.find("LD.csv:12:"), std::string::npos) << message;
    EXPECT_NE(message.find("field 8"), std::string::npos) << message;
    EXPECT_NE(message.find("\"lots\""), std::string::npos) << message;
    // One line feed means that the whole report fits on a single line.
    EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << message;
}

TEST(LevelDataCsv, QuotedFieldsFollowTheCsvRules) {
    // CRLF, a lone carriage return and a lone line feed all end a record outside quotes. Inside
    // quotes commas and line ends are plain text and a doubled quote stands for one. The comma at
    // the very end opens one more, empty field.
    const std::vector<CsvRecord> records =
        ReadCsvRecords("a,\"b, c\",\"say \"\"hi\"\"\"\r\n\"two\nlines\",x\rlast,");
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].fields, (std::vector<std::string>{"a", "b, c", "say \"hi\""}));
    EXPECT_EQ(records[1].fields, (std::vector<std::string>{"two\nlines", "x"}));
    EXPECT_EQ(records[2].line, 4) << "the quoted line end counts";
    EXPECT_EQ(records[2].fields, (std::vector<std::string>{"last", ""}));
    EXPECT_EQ(ReadCsvRecords("a\n").size(), 2u) << "a final line end opens an empty record";

    // A note with a comma in it no longer shifts the riding time out of its column.
    LevelData data;
    data.ImportLevelDataCsv(kHeader + "1,1,1,1,,,,1,3,1,1,spider,\"slow, then fast\",25\n");
    EXPECT_EQ(data.levels.at(1).checkpointStations.at(0).moveToCheckpointDuration, 25);

    // The first quoted field runs to the end of the text; the second has text between its closing
    // quote and the next comma or line end.
    for (const char* broken : {"a,\"never closed\n", "a,\"closed\"then text\n"}) {
        SCOPED_TRACE(broken);
        EXPECT_THROW(ReadCsvRecords(broken), LevelDataCsvError);
    }
}

// The command adds checks to the plain import: at least one level, no skipped lines that hold
// text, known enemy types and values within limits. What it refuses must not reach levels.json.
TEST(LevelDataCsv, ImportCommandRefusesATableItCouldNotFullyRead) {
    std::string crOnly = SampleCsv();
    std::replace(crOnly.begin(), crOnly.end(), '\n', '\r');
    // The last line is 39 characters long, so dropping 30 leaves "2,1,1,1,1". Five fields are one
    // too many for the short-line check, and the line opens a checkpoint, so the missing riding
    // time is what gets reported.
    const std::string sample = SampleCsv();
    struct Case {
        const char* name;
        std::string csv;
        std::string problem;  // empty: imported
    };
    const std::vector<Case> cases = {
        {"Empty", "", "no level in the table"},
        {"HeaderOnly", kHeader, "no level in the table"},
        {"CarriageReturnsOnly", crOnly, ""},
        {"CutInTheMiddleOfALine", sample.substr(0, sample.size() - 30), "(riding time) is missing"},
        {"CutAfterFewFields", sample + "2,1,1", "LD.csv:12:1: the line has 4 fields or fewer"},
        {"GroupBeforeTheFirstLevel", kHeader + Row("", "1", "1", "1", "", "1", "9", "30") + Row("1", "1", "1", "1", "", "1", "2", "20"),
         "LD.csv:4:1: the line comes before the first level marker"},
        {"RideOfHours", kHeader + Row("1", "1", "1", "1", "", "1", "3", "99999999"),
         "LD.csv:4: field 13 (riding time): \"99999999\" is outside 1 to 600"},
        {"HugeGroup", kHeader + Row("1", "1", "1", "1", "", "1", "100000", "20"), "field 8 (enemy count)"},
        {"ZeroRate", kHeader + Row("1", "1", "1", "1", "", "1", "3", "20", "0,1"), "field 9 (enemy damage rate)"},
        {"UnknownEnemy", kHeader + Row("1", "1", "1", "1", "", "7", "3", "20"), "unknown enemy type 7"},
        {"UnclosedQuote", kHeader + "1,1,1,1,,,,1,3,1,1,\"spider,,25\n", "LD.csv:4: field 11: the quoted field is never closed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDataFolder folder;
        // The old content is not even JSON, so finding it again shows that a refused import wrote
        // nothing.
        folder.Write("levels.json", "previous");
        folder.Write("LD.csv", c.csv);
        std::ostringstream out;
        std::ostringstream err;
        const int code = RunImportLevels(folder.File("LD.csv"), folder.File("levels.json"), out, err);
        if (c.problem.empty()) {
            EXPECT_EQ(code, 0) << err.str();
            continue;
        }
        EXPECT_EQ(code, 1);
        EXPECT_NE(err.str().find(c.problem), std::string::npos) << err.str();
        EXPECT_EQ(folder.Read("levels.json"), "previous");
    }
}

// Thresholds must start above 0 and rise strictly, so an equal neighbour is refused as well. The
// text comes from the command line here, so the message names --input where the next test gets a
// place in the file.
TEST(LevelDataCsv, UpdateExpCommandRefusesThresholdsThatDoNotRise) {
    TempDataFolder folder;
    const std::string good = "{\n  \"expInput\": \"10,25\",\n  \"exps\": [0, 0, 10, 25]\n}\n";
    for (const auto& [input, problem] : std::vector<std::pair<std::string, std::string>>{
             {"10,25,20", "--input: expInput piece 3: threshold 20 is not above the one before (25)"},
             {"-5,10", "--input: expInput piece 1: threshold -5 is not above 0"},
             {"10,10", "piece 2: threshold 10 is not above the one before (10)"}}) {
        SCOPED_TRACE(input);
        folder.Write("train_exp.json", good);
        std::ostringstream out;
        std::ostringstream err;
        EXPECT_EQ(RunUpdateExp(folder.File("train_exp.json"), input, out, err), 1);
        EXPECT_NE(err.str().find(problem), std::string::npos) << err.str();
        EXPECT_EQ(folder.Read("train_exp.json"), good);
    }
}

TEST(LevelDataCsv, UpdateExpCommandLeavesTheFileOnAnEmptyPiece) {
    TempDataFolder folder;
    const std::string broken = "{\n  \"expInput\": \"10,,45\",\n  \"exps\": [0, 0]\n}\n";
    folder.Write("train_exp.json", broken);
    std::ostringstream out;
    std::ostringstream err;
    // Without an input argument the command works from the expInput stored in the file.
    EXPECT_EQ(RunUpdateExp(folder.File("train_exp.json"), std::nullopt, out, err), 1);
    EXPECT_EQ(folder.Read("train_exp.json"), broken);
    // Line 2; the value's quote is at column 15, so piece 2 (offset 3) starts at column 19.
    EXPECT_NE(err.str().find("train_exp.json:2:19: expInput piece 2: \"\""), std::string::npos) << err.str();

    // A given input takes the place of the stored text, so the broken expInput does not matter any
    // more; both it and exps are written anew.
    ASSERT_EQ(RunUpdateExp(folder.File("train_exp.json"), std::string("5,12"), out, err), 0) << err.str();
    EXPECT_EQ(folder.Read("train_exp.json"), "{\n  \"expInput\": \"5,12\",\n  \"exps\": [0, 0, 5, 12]\n}\n");
}

TEST(LevelDataCsv, UpdateNamesCommandRelabelsTheFile) {
    TempDataFolder folder;
    folder.Write("LD.csv", SampleCsv());
    std::ostringstream out;
    std::ostringstream err;
    ASSERT_EQ(RunImportLevels(folder.File("LD.csv"), folder.File("levels.json"), out, err), 0);
    ASSERT_EQ(RunUpdateNames(folder.File("levels.json"), out, err), 0) << err.str();
    const std::string text = folder.Read("levels.json");
    // The second group of level 1's first turn: the label follows its place, while index 3 and
    // count 1 are untouched.
    EXPECT_NE(text.find("{\"name\": \"Enemy 2\", \"index\": 3, \"count\": 1"), std::string::npos);
    EXPECT_NE(text.find("\"name\": \" 2\""), std::string::npos);

    // A number where a list belongs makes the file unreadable as levels, so it is refused before
    // anything is written.
    folder.Write("levels.json", "{\"levels\": [{\"checkpointStations\": 3}]}");
    EXPECT_EQ(RunUpdateNames(folder.File("levels.json"), out, err), 1);
    EXPECT_EQ(folder.Read("levels.json"), "{\"levels\": [{\"checkpointStations\": 3}]}");
}

// The two data files must match to the byte, so a change to the CSV needs a new import, and a
// change made just in the JSON fails here.
TEST(LevelDataCsv, ShippedJsonIsTheImportOfTheShippedCsv) {
    const std::string folder = TempDataFolder::ShippedDataFolder();
    LevelData data;
    data.ImportLevelDataCsv(TempDataFolder::ReadFile(folder + "/" + kLevelCsvFileName));
    EXPECT_EQ(FormatDataJson(ToJson(data)), TempDataFolder::ReadFile(folder + "/" + kLevelDataFileName))
        << "run: railguard-author import-levels assets/data/LD.csv -o assets/data/levels.json";
}

}  // namespace
}  // namespace rg
