#pragma once
// The balance report of `railguard-author balance`: the rows of the bot's runs (one per level
// run, one per level a campaign reached), the summary per level and policy a designer reads, and
// its three forms: results.csv, a Markdown table and a self-contained index.html.
//
//   std::vector<BalanceRow> rows = RowsFromRun(key, reportLines, exit, wallSeconds, logPath);
//   std::string table = MarkdownTable(Summarise(allRows));

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace rg::balance {

inline constexpr const char* kLevelRun = "level";
inline constexpr const char* kCampaignRun = "campaign";

// What one child process was asked to play.
struct RunKey {
    std::string kind = kLevelRun;  // kLevelRun: one level from a placed profile; kCampaignRun: 1 onwards
    int level = 1;                 // the level of a level run; the levels to win of a campaign
    std::uint64_t seed = 1;
    std::string policy;
    std::optional<int> startCoins;  // a level run's coins at its start
};

// How it ended.
struct ChildExit {
    bool timedOut = false;
    int signal = 0;    // the signal that ended it, 0 when it exited
    int exitCode = 0;  // 0 won every level asked for, 3 lost one three times, 1 stalled
};

struct BalanceRow {
    std::string kind;
    int level = 0;
    std::uint64_t seed = 0;
    std::string policy;
    std::optional<int> startCoins;
    std::string outcome;  // won, lost, stalled, crashed
    int tries = 0;
    int revivals = 0;
    double gameSeconds = 0;     // every try together
    double lastTrySeconds = 0;  // the try that counted: the win, or the last loss
    int healthLeft = 0;
    int lowestHealth = 0;
    int maxHealth = 0;
    int levelUps = 0;
    int coins = 0;
    std::vector<std::string> abilities;  // of the last try, in the order taken
    std::vector<std::string> gifts;
    double fightShare = 0;  // of every try's game time, with an enemy or boss standing
    double wallSeconds = 0;
    std::string log;

    // Game seconds per wall second.
    double Speed() const { return wallSeconds > 0 ? gameSeconds / wallSeconds : 0; }
    bool operator==(const BalanceRow&) const = default;
};

// The rows a run gives, from the bot's report lines (JSON, one per finished try) and the way the
// process ended. An unfinished try (a stall, a crash) is counted as a try of the row's level.
std::vector<BalanceRow> RowsFromRun(const RunKey& key, const std::vector<std::string>& reportLines,
                                    const ChildExit& exit, double wallSeconds, const std::string& log);
// "crashed (signal 11)", "stalled (no progress)", ...: why a run without an outcome ended.
std::string DescribeExit(const ChildExit& exit);

std::string CsvHeader();
std::string CsvLine(const BalanceRow& row);
// Rows in a fixed order (kind, level, policy, seed), so two reports compare line by line.
void SortRows(std::vector<BalanceRow>& rows);

// One level and policy over its seeds (level runs only).
struct LevelSummary {
    int level = 0;
    std::string policy;
    std::optional<int> startCoins;
    int runs = 0;
    int firstTryWins = 0;
    int winsWithinThree = 0;
    int broken = 0;  // stalled or crashed
    // Lowest health in percent of the train's health: median and quartiles.
    double lowestMedian = 0, lowestLow = 0, lowestHigh = 0;
    double lengthMedian = 0;  // seconds of the try that counted
    double fightShare = 0;    // mean
    double speedMedian = 0;
    std::map<std::string, double> abilitiesPerRun;  // reel picks a run, by ability
    std::map<std::string, double> giftsPerRun;

    double FirstTryRate() const { return runs ? double(firstTryWins) / runs : 0; }
    double WithinThreeRate() const { return runs ? double(winsWithinThree) / runs : 0; }
};

std::vector<LevelSummary> Summarise(const std::vector<BalanceRow>& rows);

// "MultiShoot 2.1, DoubleShoot 1.4, AttackBoost 0.9": the most taken first, at most `count`.
std::string MostTaken(const std::map<std::string, double>& perRun, int count);

std::string MarkdownTable(const std::vector<LevelSummary>& summary);

// What the page says about the report itself.
struct ReportFacts {
    std::string version;
    std::string dataHash;
    std::string settings;  // the command's settings in words
    double wallSeconds = 0;
    int runs = 0;  // child processes that finished (a campaign is one, with a row per level)
    int jobs = 0;
    int campaignLevels = 0;  // the levels a campaign plays, 1 to this
    bool interrupted = false;
};

std::string HtmlReport(const std::vector<BalanceRow>& rows, const std::vector<LevelSummary>& summary,
                       const ReportFacts& facts);

// Quantile `q` (0 to 1) of `values`, interpolated; 0 for none.
double Quantile(std::vector<double> values, double q);

}  // namespace rg::balance
