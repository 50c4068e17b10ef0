/*
 * Runs the game's data files through loading and checking, first as shipped and then with faults
 * put in. The shipped folder must load without a problem and keep to the content rules for its
 * levels. The failure tests copy that folder to a temporary one, overwrite or remove single files,
 * and compare the reported problems with the expected file, line, column and field. A load with
 * problems yields no data, so tests assert that data is present before using it. The last test
 * skips the files and changes loaded data in memory to reach the experience rules.
 */
#include "core/GameData.h"
#include "core/GameDataCheck.h"

#include "DataTestSupport.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <sstream>
#include <string>

namespace rg {
namespace {

using testing::TempDataFolder;

// Keeps the order of the problems, which the syntax test relies on when it picks lines by index.
std::vector<std::string> Lines(const DataProblems& problems) {
    std::vector<std::string> lines;
    for (const DataProblem& problem : problems) lines.push_back(problem.ToString());
    return lines;
}

// Matches a complete line, so a wrong column fails just as a wrong message does. Checks on only
// part of a message search the Joined text instead.
bool Has(const std::vector<std::string>& lines, const std::string& text) {
    return std::find(lines.begin(), lines.end(), text) != lines.end();
}

// Serves both as failure output and as the text for substring searches. A match there does not
// show which problem it came from.
std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

TEST(GameData, ShippedDataLoadsAndPassesTheCheck) {
    GameDataLoad load = LoadGameData(TempDataFolder::ShippedDataFolder());
    ASSERT_TRUE(load.data) << Joined(Lines(load.problems));
    const GameData& data = *load.data;
    // Entry 0 is a filler, so that the index equals the level number; levels 1 to 10 make 11
    // entries. The boss table works the same way: entry 0 is None and real bosses have index 1 and
    // 2.
    EXPECT_EQ(data.levelData.levels.size(), 11u);
    EXPECT_EQ(data.gunData.guns.at(0).gunName, GunName::AF1);
    ASSERT_EQ(data.bossData.baseBoss.size(), 3u);
    EXPECT_EQ(data.bossData.baseBoss[0].kind, BossKind::None);

    std::ostringstream out;
    // Goes through the command's own entry point, which loads the folder again and reports success
    // as 0.
    EXPECT_EQ(RunDataCheck(TempDataFolder::ShippedDataFolder(), out), 0) << out.str();
}

// The designer's content rules for the shipped levels.
TEST(GameData, ShippedLevelsFollowTheContentRules) {
    GameDataLoad load = LoadGameData(TempDataFolder::ShippedDataFolder());
    ASSERT_TRUE(load.data);
    const auto& levels = load.data->levelData.levels;
    // 0 means "not met yet", which is free to use because the loop starts at level 1. It also
    // makes the lower bounds after the loop fail when a boss kind does not occur at all.
    int firstBigBoss = 0;
    int firstSmallBoss = 0;
    int levelsWithBoss = 0;
    for (size_t l = 1; l < levels.size(); ++l) {
        SCOPED_TRACE("level " + std::to_string(l));
        const auto& checkpoints = levels[l].checkpointStations;
        EXPECT_GE(checkpoints.size(), 2u);
        EXPECT_LE(checkpoints.size(), 4u);
        bool hasBoss = false;
        for (const CheckpointStation& checkpoint : checkpoints) {
            EXPECT_GE(checkpoint.moveToCheckpointDuration, 15);
            EXPECT_LE(checkpoint.moveToCheckpointDuration, 60);
            EXPECT_GE(checkpoint.waves.size(), 1u);
            EXPECT_LE(checkpoint.waves.size(), 3u);
            for (const Wave& wave : checkpoint.waves) {
                EXPECT_GE(wave.turns.size(), 1u);
                EXPECT_LE(wave.turns.size(), 16u);
                for (const Turn& turn : wave.turns) {
                    if (!turn.HasBoss()) continue;
                    hasBoss = true;
                    // Binds to the counter of the boss kind in this turn, so the assignment below
                    // writes straight into it. The zero test keeps the earliest level and ignores
                    // later meetings.
                    int& first = turn.boss.index == 1 ? firstBigBoss : firstSmallBoss;
                    if (first == 0) first = static_cast<int>(l);
                }
            }
        }
        levelsWithBoss += hasBoss ? 1 : 0;
        // Level 1 must be free of bosses and level 2 must bring the first one; later levels are
        // only covered by the totals below.
        if (l == 1) {
            EXPECT_FALSE(hasBoss);
        }
        if (l == 2) {
            EXPECT_TRUE(hasBoss);
        }
    }
    EXPECT_GE(levelsWithBoss, 6);
    EXPECT_GE(firstBigBoss, 1);
    EXPECT_LE(firstBigBoss, 4);
    EXPECT_GE(firstSmallBoss, 1);
    EXPECT_LE(firstSmallBoss, 4);

    // Level 1's first wave already brings spiders and bats.
    std::vector<int> kinds;
    // Uses `at` so that a missing checkpoint or wave throws and fails the test instead of reading
    // past the end. Kinds may repeat in the list, as only their presence matters.
    for (const Turn& turn : levels.at(1).checkpointStations.at(0).waves.at(0).turns) {
        for (const Enemy& group : turn.enemies) kinds.push_back(group.index);
    }
    EXPECT_NE(std::find(kinds.begin(), kinds.end(), 1), kinds.end());
    EXPECT_NE(std::find(kinds.begin(), kinds.end(), 3), kinds.end());
}

// Line by line so the expected positions can be read off.
const char* kBrokenLevels =
    "{\n"
    "  \"levels\": [\n"
    "    {\"checkpointStations\": []},\n"
    "    {\"checkpointStations\": [\n"
    "      {\"moveToCheckpointDuration\": 0, \"waves\": [\n"
    "        {\"turns\": [\n"
    "          {\"boss\": {\"index\": 7, \"count\": 1, \"damageRate\": 1.0, \"hpRate\": 1.0},\n"
    "           \"enemies\": [{\"index\": 9, \"count\": 0, \"damageRate\": 1.0, \"hpRate\": -1.0}]},\n"
    "          {\"boss\": {\"index\": 0, \"count\": 0}, \"enemies\": []}\n"
    "        ]},\n"
    "        {\"turns\": []}\n"
    "      ]}\n"
    "    ]},\n"
    "    {\"checkpointStations\": [{\"moveToCheckpointDuration\": 20, \"waves\": []}]}\n"
    "  ]\n"
    "}\n";

TEST(GameData, CheckerListsEveryProblemWithItsPlace) {
    TempDataFolder folder;
    folder.CopyShippedData();
    folder.Write("levels.json", kBrokenLevels);
    folder.Write("guns.json",
                 "{\"guns\": [{\"gunName\": \"AF1\", \"damage\": 10, \"shootDuration\": 0, \"critPercent\": 10, "
                 "\"damageCritPercent\": 0.5}]}\n");
    folder.Write("train_exp.json", "{\n  \"expInput\": \"10,25\",\n  \"exps\": [0, 0, 10, 20]\n}\n");

    GameDataLoad load = LoadGameData(folder.Path());
    EXPECT_FALSE(load.data);
    const std::vector<std::string> lines = Lines(load.problems);
    const std::string levels = folder.File("levels.json");
    const std::string all = Joined(lines);

    for (int level = 3; level <= 10; ++level) {
        EXPECT_TRUE(Has(lines, levels + ":2:13: levels: no entry for level " + std::to_string(level) +
                                   " (levels 1 to 10 must exist)"))
            << all;
    }
    EXPECT_TRUE(Has(lines, levels + ":5:36: levels[1].checkpointStations[0].moveToCheckpointDuration: riding "
                                    "time must be 1 to 600 seconds, found 0"))
        << all;
    EXPECT_TRUE(Has(lines, levels + ":7:30: levels[1].checkpointStations[0].waves[0].turns[0].boss.index: boss "
                                    "index 7 is outside the boss table (1 to 2)"))
        << all;
    EXPECT_TRUE(Has(lines, levels + ":8:34: levels[1].checkpointStations[0].waves[0].turns[0].enemies[0].index: "
                                    "unknown enemy type 9 (known: 1, 2, 3)"))
        << all;
    EXPECT_TRUE(Has(lines, levels + ":8:46: levels[1].checkpointStations[0].waves[0].turns[0].enemies[0].count: "
                                    "count must be 1 to 500, found 0"))
        << all;
    EXPECT_NE(all.find("enemies[0].hpRate: health rate must be above 0 and at most 100, found -1"), std::string::npos) << all;
    // This turn has boss index 0, which means no boss and is no fault in itself; only the empty
    // enemy list is reported. Place and message are searched for separately here.
    EXPECT_NE(all.find(levels + ":9:"), std::string::npos) << all;  // turn without a group
    EXPECT_NE(all.find("turns[1].enemies: turn has no enemy group"), std::string::npos) << all;
    EXPECT_TRUE(Has(lines, levels + ":11:19: levels[1].checkpointStations[0].waves[1].turns: wave has no turn"))
        << all;
    EXPECT_NE(all.find("levels[2].checkpointStations[0].waves: checkpoint has no wave"), std::string::npos) << all;
    EXPECT_TRUE(Has(lines, folder.File("guns.json") +
                               ":1:61: guns[0].shootDuration: time between shots must be above 0 seconds, found 0"))
        << all;
    // The stored table ends in 20 where expInput says 25. That mismatch and the table being too
    // short are separate problems, so both are expected.
    EXPECT_TRUE(Has(lines, folder.File("train_exp.json") +
                               ":3:11: exps: does not match expInput (run: railguard-author update-exp)"))
        << all;
    EXPECT_TRUE(Has(lines, folder.File("train_exp.json") +
                               ":2:15: expInput: too short: level 1 can give up to 60 experience but the last "
                               "threshold is 20; add thresholds"))
        << all;
    // Eight missing levels and eleven other problems; nothing is reported twice.
    EXPECT_EQ(lines.size(), 8u + 11u) << all;

    std::ostringstream out;
    // The same folder through the command: any problem turns the result into 1, and the total of 8
    // + 11 is printed.
    EXPECT_EQ(RunDataCheck(folder.Path(), out), 1);
    EXPECT_NE(out.str().find("19 data problems found"), std::string::npos) << out.str();
}

// Each damaged file shows a fault met before the content rules can run: an unknown field and a
// wrong type, a file that is gone, and broken syntax. Nothing further may be reported about values
// that could not be read.
TEST(GameData, ReportsSyntaxAndTypeErrorsWithoutRepeatingThem) {
    TempDataFolder folder;
    folder.CopyShippedData();
    folder.Write("bosses.json", "{\n  \"baseBoss\": [\n    {\"kind\": \"None\"},\n  ]\n}\n");
    folder.Write("trains.json", "{\"trains\": [{\"hp\": \"lots\", \"speed\": 3}]}");
    std::filesystem::remove(folder.File("guns.json"));

    GameDataLoad load = LoadGameData(folder.Path());
    EXPECT_FALSE(load.data);
    const std::vector<std::string> lines = Lines(load.problems);
    const std::string all = Joined(lines);
    // Guards the indexing below and also proves that no follow-up problems appear.
    ASSERT_EQ(lines.size(), 4u) << all;
    // The order is part of the expectation: trains, then guns, then bosses. Within trains the
    // unknown field comes first although it stands later in the text, at column 37 against 20.
    EXPECT_EQ(lines[0], folder.File("trains.json") + ":1:37: trains[0].speed: unknown field") << all;
    EXPECT_EQ(lines[1], folder.File("trains.json") + ":1:20: trains[0].hp: expected a whole number, found a text")
        << all;
    // Only the start is compared, leaving the reason for the failure open. There is no line or
    // column, since no text was read.
    EXPECT_EQ(lines[2].rfind(folder.File("guns.json") + ": cannot read the file", 0), 0u) << all;
    // The stray comma: the parser stops at the closing bracket on line 4.
    EXPECT_EQ(lines[3].rfind(folder.File("bosses.json") + ":4:3: not valid JSON: syntax error", 0), 0u) << all;
}

TEST(GameData, OutsizedInputIsAProblemWithItsPlaceNotACrash) {
    TempDataFolder folder;
    folder.CopyShippedData();
    // 1e400 is valid JSON but beyond the range of a double, which ends near 1.8e308.
    folder.Write("trains.json", "{\"trains\": [{\"hp\": 1e400}]}");
    // Deep nesting once took gigabytes to place; a FIFO once hung the start.
    folder.Write("levels.json", "{\"levels\": " + std::string(100000, '[') + std::string(100000, ']') + "}");
    // The copied file has to go first, because mkfifo fails on a path that already exists. Opening
    // a FIFO for reading normally blocks until a writer appears, and none does here, so the loader
    // must check the file type beforehand.
    std::filesystem::remove(folder.File("guns.json"));
    ASSERT_EQ(::mkfifo(folder.File("guns.json").c_str(), 0644), 0);

    GameDataLoad load = LoadGameData(folder.Path());
    EXPECT_FALSE(load.data);
    const std::vector<std::string> lines = Lines(load.problems);
    const std::string all = Joined(lines);
    // The brackets start at column 12, so column 43 is the 32nd of them. With the outer object
    // counted, that is depth 33, the first one over the limit.
    EXPECT_TRUE(Has(lines, folder.File("levels.json") + ":1:43: nested deeper than 32 levels")) << all;
    EXPECT_TRUE(Has(lines, folder.File("trains.json") + ":1:20: the number 1e400 is too large")) << all;
    EXPECT_TRUE(Has(lines, folder.File("guns.json") + ": cannot read the file: not a regular file")) << all;
}

TEST(GameData, ExperienceTableMustOutlastEveryLevel) {
    GameDataLoad load = LoadGameData(TempDataFolder::ShippedDataFolder());
    ASSERT_TRUE(load.data);
    // Takes the data out of the load result so that it can be altered; `load` is not used
    // afterwards.
    GameData data = std::move(*load.data);
    DataCheckRules rules;
    // Level 10 brings the most enemies; raise the worth of a kill until the table is too short.
    rules.maxExpPerEnemyKill = 50;
    const DataProblems problems = CheckGameData(data, rules);
    ASSERT_FALSE(problems.empty());
    // Expects the experience complaint to be the last problem. The assertion above keeps `back`
    // from being called on an empty list.
    EXPECT_NE(problems.back().what.find("expInput: too short: level 10 can give up to"), std::string::npos)
        << problems.back().ToString();

    // Text and table are changed together so that they agree, leaving the falling threshold as the
    // fault under test. The index in exps is the level: level 3 needs 5, less than the 10 of level
    // 2.
    data.trainExpData.expInput = "10,5";
    data.trainExpData.exps = {0, 0, 10, 5};
    const std::vector<std::string> lines = Lines(CheckGameData(data));
    EXPECT_NE(Joined(lines).find("exps[3]: threshold 5 of level 3 is not above the one before (10)"),
              std::string::npos)
        << Joined(lines);
}

}  // namespace
}  // namespace rg
