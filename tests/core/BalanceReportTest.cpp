// The balance report's rows from the bot's lines and the way a run ended, the summary a designer
// reads, and the page: a crash or a stall is a row, never a lost run.

#include "core/BalanceReport.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <regex>

namespace rg::balance {
namespace {

// Builds one JSON line in the form RowsFromRun reads, standing for one finished try. A lost try
// reports no train health, a lowest health of 0 whatever `lowest` says, and one revival; a won try
// keeps 300 of 500 health and reports `lowest`. Fight time is a quarter of the game time, so a
// share worked out from these lines is 0.25.
std::string Try(int level, bool won, int lowest = 200, double seconds = 100) {
    return nlohmann::json{{"level", level},      {"won", won},         {"gameSeconds", seconds},
                          {"trainHp", won ? 300 : 0}, {"trainMaxHp", 500}, {"lowestHp", won ? lowest : 0},
                          {"levelUps", 4},       {"coins", 50},        {"revivals", won ? 0 : 1},
                          {"fightSeconds", seconds / 4}, {"wallSeconds", 1.0},
                          {"abilities", {"MultiShoot", "AttackBoost"}}, {"gifts", {"Heal"}}}
        .dump();
}

// One run as RowsFromRun receives it, with the rows it must give. An empty `exit` stands for a
// process that ended normally with code 0, so such a case is judged by its lines alone.
struct RowCase {
    const char* name;
    RunKey key;
    std::vector<std::string> lines;
    ChildExit exit;
    // level:outcome:tries per row
    std::vector<std::string> expected;
};

// Flattens the three fields under test into text such as "5:won:2", so whole row lists compare in
// one step and a mismatch prints readably.
std::string Describe(const BalanceRow& row) {
    return std::to_string(row.level) + ":" + row.outcome + ":" + std::to_string(row.tries);
}

// The cases fix how an ending is judged. Exit code 3 means lost and code 1 stalled, a signal means
// crashed, and a time-out counts as stalled even though the process also died from signal 9. The
// try that was under way is counted too: one finished line followed by signal 11 gives 2 tries. A
// line cut off midway is skipped as unreadable, so it adds no try of its own.
TEST(BalanceRows, EachRunGivesARowPerLevelWhateverItsEnd) {
    const RunKey level5{kLevelRun, 5, 7, "damage", 120};
    // For a campaign the key's level is the last one to reach, here 3. Levels after the one where
    // the run ended get no row, as the lost campaign shows by stopping at level 2.
    const RunKey campaign{kCampaignRun, 3, 2, "least", std::nullopt};
    const RowCase cases[] = {
        {"won at the second try", level5, {Try(5, false), Try(5, true)}, {}, {"5:won:2"}},
        {"lost three times", level5, {Try(5, false), Try(5, false), Try(5, false)}, {.exitCode = 3}, {"5:lost:3"}},
        {"crashed in its second try", level5, {Try(5, false)}, {.signal = 11}, {"5:crashed:2"}},
        {"stalled before any try ended", level5, {}, {.exitCode = 1}, {"5:stalled:1"}},
        {"killed at its time limit", level5, {Try(5, false)}, {.timedOut = true, .signal = 9}, {"5:stalled:2"}},
        {"a line cut short by the crash", level5, {Try(5, false), R"({"level": 5, "won")"}, {.signal = 6},
         {"5:crashed:2"}},
        {"exited as if won without a line", level5, {}, {}, {"5:crashed:1"}},
        {"campaign to the end", campaign, {Try(1, true), Try(2, false), Try(2, true), Try(3, true)}, {},
         {"1:won:1", "2:won:2", "3:won:1"}},
        {"campaign lost on the way", campaign, {Try(1, true), Try(2, false), Try(2, false), Try(2, false)},
         {.exitCode = 3}, {"1:won:1", "2:lost:3"}},
        {"campaign crashed after a win", campaign, {Try(1, true)}, {.signal = 11}, {"1:won:1", "2:crashed:1"}},
    };
    for (const RowCase& c : cases) {
        const std::vector<BalanceRow> rows = RowsFromRun(c.key, c.lines, c.exit, 12.5, "/r/out.log");
        std::vector<std::string> got;
        for (const BalanceRow& row : rows) got.push_back(Describe(row));
        EXPECT_EQ(got, c.expected) << c.name;
        // The 12.5 seconds belong to the whole run, so a campaign has to share them out among its
        // rows. Only the sum is checked, not how it is split; repeating the full time in each of
        // three rows would give 37.5 and fail.
        double wall = 0;
        for (const BalanceRow& row : rows) {
            wall += row.wallSeconds;
            EXPECT_EQ(row.log, "/r/out.log") << c.name;
            EXPECT_EQ(row.seed, c.key.seed) << c.name;
        }
        EXPECT_DOUBLE_EQ(wall, 12.5) << c.name << ": the run's wall time is all in its rows";
    }
}

// One lost and one won try fold into a single row. Times and revivals add up over both (60 + 140 =
// 200 seconds, 1 + 0 revivals), while lowest health, health left and picks come from the last try,
// so the loss's 0 does not hide the 150.
TEST(BalanceRows, TheCountingTryGivesHealthAndPicksWhileEveryTryGivesTimeAndRevivals) {
    const RunKey key{kLevelRun, 4, 1, "first", 80};
    const auto rows = RowsFromRun(key, {Try(4, false, 0, 60), Try(4, true, 150, 140)}, {}, 4, "log");
    ASSERT_EQ(rows.size(), 1u);
    const BalanceRow& row = rows[0];
    EXPECT_EQ(row.startCoins, 80);
    EXPECT_EQ(row.revivals, 1);
    EXPECT_DOUBLE_EQ(row.gameSeconds, 200);
    EXPECT_DOUBLE_EQ(row.lastTrySeconds, 140);
    EXPECT_EQ(row.lowestHealth, 150);
    EXPECT_EQ(row.healthLeft, 300);
    // Fight time over game time across both tries: (15 + 35) / 200.
    EXPECT_DOUBLE_EQ(row.fightShare, 0.25);
    // Game seconds per wall second, using the run's wall time of 4 and not the 1.0 inside each
    // line: 200 / 4.
    EXPECT_DOUBLE_EQ(row.Speed(), 50);
    EXPECT_EQ(row.abilities, (std::vector<std::string>{"MultiShoot", "AttackBoost"}));
}

TEST(BalanceCsv, OneFieldPerColumnAndAPathWithACommaQuoted) {
    auto rows = RowsFromRun({kLevelRun, 2, 3, "least", 29}, {Try(2, true)}, {}, 1, "/tmp/a,b/out.log");
    const std::string line = CsvLine(rows[0]);
    const auto header = CsvHeader();
    // Twenty commas mean 21 columns. The header is counted because the data line holds one more
    // comma, inside its quoted path.
    EXPECT_EQ(std::count(header.begin(), header.end(), ','), 20);
    EXPECT_NE(line.find(",\"/tmp/a,b/out.log\""), std::string::npos) << line;
    // Searching backwards from position 0 can match only at the start, so this is a prefix test
    // that pins the order and number format of the leading columns.
    EXPECT_EQ(line.rfind("level,2,3,least,29,won,1,0,100.00,100.00,300,200,500,4,50,MultiShoot+AttackBoost,Heal,", 0),
              0u)
        << line;
}

// Five level 1 runs: four for "first" (won at once, won at the second try, lost three times,
// crashed) and one win for "damage". The expected figures in the summary and page tests are worked
// out from these, so a changed run changes them too.
std::vector<BalanceRow> Fixture() {
    std::vector<BalanceRow> rows;
    auto add = [&](int level, const std::string& policy, const std::vector<std::string>& lines, ChildExit exit) {
        // Being static, the seed counts on through later calls of Fixture, so expectations must
        // not rely on its value.
        static std::uint64_t seed = 0;
        auto got = RowsFromRun({kLevelRun, level, ++seed, policy, level * 10}, lines, exit, 2, "log");
        rows.insert(rows.end(), got.begin(), got.end());
    };
    add(1, "first", {Try(1, true, 100)}, {});
    add(1, "first", {Try(1, false), Try(1, true, 400)}, {});
    add(1, "first", {Try(1, false), Try(1, false), Try(1, false)}, {.exitCode = 3});
    add(1, "first", {}, {.signal = 11});
    add(1, "damage", {Try(1, true, 250)}, {});
    return rows;
}

TEST(BalanceSummary, RatesCountEveryRunAndHealthOnlyTheFinishedOnes) {
    const std::vector<LevelSummary> summary = Summarise(Fixture());
    ASSERT_EQ(summary.size(), 2u);
    const LevelSummary& first = summary[0];
    EXPECT_EQ(first.policy, "first") << "policies in the order they came";
    EXPECT_EQ(first.runs, 4);
    // Wins are measured against all four runs, the crashed one included: 1 of 4 at the first try
    // and 2 of 4 within three, which the table below shows as 25% and 50%.
    EXPECT_EQ(first.firstTryWins, 1);
    EXPECT_EQ(first.winsWithinThree, 2);
    EXPECT_EQ(first.broken, 1);
    EXPECT_EQ(first.startCoins, 10);
    // Lowest health of the three finished runs: 20 %, 80 %, 0 % (the loss).
    EXPECT_DOUBLE_EQ(first.lowestMedian, 20);
    // The low and high figures are quartiles interpolated between neighbours of the sorted 0, 20,
    // 80: halfway from 0 to 20 is 10, and halfway from 20 to 80 is 50.
    EXPECT_DOUBLE_EQ(first.lowestLow, 10);
    EXPECT_DOUBLE_EQ(first.lowestHigh, 50);
    // The three finished runs picked it once each, giving 3 / 3. Dividing by all four runs would
    // give 0.75.
    EXPECT_DOUBLE_EQ(first.abilitiesPerRun.at("MultiShoot"), 1.0);
    // The highest rates come first and the limit of 2 drops Heal. 2.25 lies exactly between two
    // one-decimal values, and the expected text takes the even digit, 2.2.
    EXPECT_EQ(MostTaken({{"Heal", 0.5}, {"MultiShoot", 2.25}, {"DeathBomb", 1}}, 2), "MultiShoot 2.2, DeathBomb 1.0");

    const std::string table = MarkdownTable(summary);
    EXPECT_NE(table.find("| 1 | first | 10 | 4 | 25% | 50% | 20 (10-50) |"), std::string::npos) << table;
    // With a single run the median and both quartiles fall on the same value, 250 of 500 health.
    EXPECT_NE(table.find("| 1 | damage | 10 | 1 | 100% | 100% | 50 (50-50) |"), std::string::npos) << table;
}

TEST(BalanceHtml, ThePageStandsAloneWithItsChartsAndFacts) {
    std::vector<BalanceRow> rows = Fixture();
    // The campaign adds two rows but only one run, which is why the page must tell 6 runs from 7
    // rows.
    auto campaign = RowsFromRun({kCampaignRun, 2, 1, "least", std::nullopt}, {Try(1, true), Try(2, true)}, {}, 3, "c");
    rows.insert(rows.end(), campaign.begin(), campaign.end());
    const ReportFacts facts{.version = "1.0.0",
                            .dataHash = "0123456789abcdef",
                            .settings = "levels 1, 1 seed",
                            .wallSeconds = 9,
                            .runs = 6,
                            .jobs = 4,
                            .campaignLevels = 2};
    const std::string page = HtmlReport(rows, Summarise(rows), facts);
    EXPECT_EQ(page.find("<script"), std::string::npos);
    // Nothing is fetched: the only URL is the SVG namespace.
    const std::regex url(R"((src|href)\s*=)");
    EXPECT_FALSE(std::regex_search(page, url));
    EXPECT_NE(page.find("0123456789abcdef"), std::string::npos);
    EXPECT_NE(page.find("railguard 1.0.0"), std::string::npos);
    EXPECT_NE(page.find("6 runs (7 rows) with 4 jobs"), std::string::npos);
    // Six charts are three general ones, two ability maps for "first" and "damage", and the
    // campaign's. The campaign's own policy, "least", adds no map.
    const std::regex svg("<svg ");
    // Wins, health, length, one ability map per policy, the campaign.
    EXPECT_EQ(std::distance(std::sregex_iterator(page.begin(), page.end(), svg), std::sregex_iterator()), 6);
    EXPECT_NE(page.find("1 of 1</b> campaigns won every level"), std::string::npos);
    EXPECT_NE(page.find("Runs that stalled or crashed"), std::string::npos) << "the crashed run is listed";
}

}  // namespace
}  // namespace rg::balance
