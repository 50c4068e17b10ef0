/*
 * Turns a bot process's JSON report lines and exit state into rows, and rows into CSV, per-level
 * summaries and a Markdown table. RowsFromRun parses the lines into tries, cuts them into runs of
 * consecutive tries on one level, and has RowOf fold such a run into a row. Summarise then groups
 * level-run rows by level and policy and reduces them with Quantile, and MarkdownTable prints the
 * result. The functions share no state: data passes through arguments and return values, so only
 * the order rows, summary, table matters.
 */
#include "core/BalanceReport.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <tuple>

namespace rg::balance {

namespace {

// One finished try, as the bot reported it.
struct Try {
    int level = 0;
    bool won = false;
    double gameSeconds = 0;
    int trainHp = 0;
    int trainMaxHp = 0;
    int lowestHp = 0;
    int levelUps = 0;
    int coins = 0;
    int revivals = 0;
    double fightSeconds = 0;
    double wallSeconds = 0;
    std::vector<std::string> abilities;
    std::vector<std::string> gifts;
};

// Gives nothing for a line that is not a JSON object with a level, so the caller can skip it.
// Other missing fields keep their defaults, while a field of the wrong type throws inside and
// drops the whole line.
std::optional<Try> ParseTry(const std::string& line) {
    // With exceptions turned off, text that does not parse comes back as a discarded value, which
    // the object test below refuses.
    const nlohmann::json json = nlohmann::json::parse(line, nullptr, false);
    if (!json.is_object() || !json.contains("level")) return std::nullopt;
    Try t;
    try {
        t.level = json.value("level", 0);
        t.won = json.value("won", false);
        t.gameSeconds = json.value("gameSeconds", 0.0);
        t.trainHp = json.value("trainHp", 0);
        t.trainMaxHp = json.value("trainMaxHp", 0);
        t.lowestHp = json.value("lowestHp", 0);
        t.levelUps = json.value("levelUps", 0);
        t.coins = json.value("coins", 0);
        t.revivals = json.value("revivals", 0);
        t.fightSeconds = json.value("fightSeconds", 0.0);
        t.wallSeconds = json.value("wallSeconds", 0.0);
        t.abilities = json.value("abilities", std::vector<std::string>{});
        t.gifts = json.value("gifts", std::vector<std::string>{});
    } catch (const nlohmann::json::exception&) {
        return std::nullopt;  // a line cut short by a crash
    }
    return t;
}

// The outcome of a level whose last try did not win, from how the process ended.
std::string Unfinished(const ChildExit& exit) {
    // The timeout is tested first, so a run that was timed out and also carries a signal reads as
    // stalled, not crashed.
    if (exit.timedOut) return "stalled";
    if (exit.signal != 0) return "crashed";
    if (exit.exitCode == 3) return "lost";
    if (exit.exitCode == 1) return "stalled";
    // Exit code 0 ends here too: this function is asked only about a level without a win, and a
    // process claiming success there did not finish properly.
    return "crashed";
}

// Folds the tries of one level into a row: revivals and times are summed over them, while health,
// coins and picks come from the last try alone. With no tries those last-try fields stay at zero
// or empty, and only the unfinished try is counted.
BalanceRow RowOf(const RunKey& key, int level, const std::vector<Try>& tries, const std::string& outcome,
                 bool unfinishedTry, const std::string& log) {
    BalanceRow row;
    row.kind = key.kind;
    row.level = level;
    row.seed = key.seed;
    row.policy = key.policy;
    if (key.kind == kLevelRun) row.startCoins = key.startCoins;
    row.outcome = outcome;
    row.tries = static_cast<int>(tries.size()) + (unfinishedTry ? 1 : 0);
    double fight = 0;
    for (const Try& t : tries) {
        row.revivals += t.revivals;
        row.gameSeconds += t.gameSeconds;
        fight += t.fightSeconds;
        row.wallSeconds += t.wallSeconds;
    }
    if (!tries.empty()) {
        const Try& last = tries.back();
        row.lastTrySeconds = last.gameSeconds;
        // Health that fell below zero on the final hit is reported as 0.
        row.healthLeft = std::max(last.trainHp, 0);
        row.lowestHealth = std::max(last.lowestHp, 0);
        row.maxHealth = last.trainMaxHp;
        row.levelUps = last.levelUps;
        row.coins = last.coins;
        row.abilities = last.abilities;
        row.gifts = last.gifts;
    }
    // Divides total fighting time by total game time, so long tries weigh more: 30 of 60 seconds
    // and 10 of 100 give 40 / 160 = 0.25. Without game time the share is 0.
    row.fightShare = row.gameSeconds > 0 ? fight / row.gameSeconds : 0;
    row.log = log;
    return row;
}

std::string Joined(const std::vector<std::string>& names) {
    std::string out;
    for (const std::string& name : names) out += (out.empty() ? "" : "+") + name;
    return out;
}

// Quotes a field only when it holds a comma, a quote or a line break, and doubles the quotes
// inside: a,"b" becomes "a,""b""".
std::string CsvField(const std::string& text) {
    if (text.find_first_of(",\"\n") == std::string::npos) return text;
    std::string out = "\"";
    for (char c : text) out += c == '"' ? std::string("\"\"") : std::string(1, c);
    return out + "\"";
}

}  // namespace

std::vector<BalanceRow> RowsFromRun(const RunKey& key, const std::vector<std::string>& reportLines,
                                    const ChildExit& exit, double wallSeconds, const std::string& log) {
    std::vector<Try> tries;
    for (const std::string& line : reportLines) {
        if (auto t = ParseTry(line)) tries.push_back(std::move(*t));
    }
    // Exit code 3 counts as clean because a lost level is a regular end: the bot finished its last
    // try and reported it.
    const bool clean = !exit.timedOut && exit.signal == 0 && (exit.exitCode == 0 || exit.exitCode == 3);
    std::vector<BalanceRow> rows;
    // Consecutive tries of one level make its row; a campaign moves on after each win.
    std::size_t from = 0;
    // Tracks the level that would be played next, so that a campaign ending before its first
    // report is still placed at level 1.
    int nextLevel = key.kind == kLevelRun ? key.level : 1;
    while (from < tries.size()) {
        std::size_t to = from;
        while (to < tries.size() && tries[to].level == tries[from].level && !tries[to].won) ++to;
        // The scan above stops at a win, at another level or at the end. Stopping on a try of the
        // same level can therefore only mean a win, which the next line takes into the group.
        const bool won = to < tries.size() && tries[to].level == tries[from].level;
        if (won) ++to;
        const std::vector<Try> level(tries.begin() + static_cast<std::ptrdiff_t>(from),
                                     tries.begin() + static_cast<std::ptrdiff_t>(to));
        const bool last = to == tries.size();
        // A level left without a win is lost when the bot gave up on it cleanly, else unfinished.
        const std::string outcome = won ? "won" : Unfinished(exit);
        // A level without a win gets one extra try unless it is the last group of a clean run. One
        // reported loss followed by signal 11 gives 2 tries and "crashed"; three losses with exit
        // code 3 give 3 tries and "lost".
        rows.push_back(RowOf(key, tries[from].level, level, outcome, !won && !(last && clean), log));
        nextLevel = tries[from].level + 1;
        from = to;
    }
    // Tells whether a level was still due that has no row yet. A campaign of 5 with levels 1 and 2
    // won has nextLevel 3, so level 3 was still to come.
    const bool asked = key.kind == kLevelRun ? rows.empty() : nextLevel <= key.level;
    // A run that ended inside a level before finishing a try of it still gives that level's row.
    const bool endedInside = !clean || (exit.exitCode == 0 && rows.empty());
    // If the last row is not a win, the process ended on that row's level and its unfinished try
    // is already counted there. Adding another row would count the same ending twice.
    if (asked && endedInside && (rows.empty() || rows.back().outcome == "won")) {
        rows.push_back(RowOf(key, key.kind == kLevelRun ? key.level : nextLevel, {}, Unfinished(exit), true, log));
    }
    // The wall time the tries did not account for went into the level being played at the end.
    double counted = 0;
    for (const BalanceRow& row : rows) counted += row.wallSeconds;
    // If the tries account for 90 seconds of a 100 second process, the last row gets the other 10.
    // Nothing is taken away when the tries add up to more.
    if (!rows.empty() && wallSeconds > counted) rows.back().wallSeconds += wallSeconds - counted;
    // A level run with a single row takes the process's wall time as it is, even where the tries'
    // own sum is larger.
    if (key.kind == kLevelRun && rows.size() == 1) rows.front().wallSeconds = wallSeconds;
    return rows;
}

// Tests in the order of Unfinished, so a timeout hides the signal that may come with it.
std::string DescribeExit(const ChildExit& exit) {
    if (exit.timedOut) return "stalled (no end within the run's time limit)";
    if (exit.signal != 0) return fmt::format("crashed (signal {})", exit.signal);
    if (exit.exitCode == 1) return "stalled (the bot saw no progress)";
    return fmt::format("crashed (exit code {})", exit.exitCode);
}

// The column names must stay in the order of the arguments in CsvLine; a new column has to go into
// both.
std::string CsvHeader() {
    return "kind,level,seed,policy,start_coins,outcome,tries,revivals,game_seconds,last_try_seconds,"
           "health_left,lowest_health,max_health,level_ups,coins,abilities,gifts,fight_share,wall_seconds,"
           "game_seconds_per_wall_second,log";
}

std::string CsvLine(const BalanceRow& row) {
    return fmt::format("{},{},{},{},{},{},{},{},{:.2f},{:.2f},{},{},{},{},{},{},{},{:.3f},{:.2f},{:.1f},{}", row.kind,
                       row.level, row.seed, row.policy, row.startCoins ? std::to_string(*row.startCoins) : "",
                       row.outcome, row.tries, row.revivals, row.gameSeconds, row.lastTrySeconds, row.healthLeft,
                       row.lowestHealth, row.maxHealth, row.levelUps, row.coins, Joined(row.abilities),
                       Joined(row.gifts), row.fightShare, row.wallSeconds, row.Speed(), CsvField(row.log));
}

// Kinds and policies compare as text, so campaign rows come before level rows. Rows equal in all
// four keys keep their order.
void SortRows(std::vector<BalanceRow>& rows) {
    std::stable_sort(rows.begin(), rows.end(), [](const BalanceRow& a, const BalanceRow& b) {
        return std::tie(a.kind, a.level, a.policy, a.seed) < std::tie(b.kind, b.level, b.policy, b.seed);
    });
}

// Takes a copy, so sorting leaves the caller's order alone. For 10, 20, 40, 80 and q 0.25 the
// position is 0.25 * 3 = 0.75, which gives 10 + (20 - 10) * 0.75 = 17.5.
double Quantile(std::vector<double> values, double q) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const double at = q * static_cast<double>(values.size() - 1);
    const auto low = static_cast<std::size_t>(std::floor(at));
    // At q = 1 the lower index is already the last element, so the upper one is held there instead
    // of passing the end.
    const std::size_t high = std::min(low + 1, values.size() - 1);
    return values[low] + (values[high] - values[low]) * (at - static_cast<double>(low));
}

std::vector<LevelSummary> Summarise(const std::vector<BalanceRow>& rows) {
    // Policies in the order they first come, levels ascending.
    std::vector<std::string> policies;
    // Holds pointers into `rows`, which stay valid because the vector is not changed during the
    // call. The outer map gives the levels in ascending order.
    std::map<int, std::map<std::string, std::vector<const BalanceRow*>>> groups;
    for (const BalanceRow& row : rows) {
        if (row.kind != kLevelRun) continue;
        if (std::find(policies.begin(), policies.end(), row.policy) == policies.end()) policies.push_back(row.policy);
        groups[row.level][row.policy].push_back(&row);
    }
    std::vector<LevelSummary> out;
    for (const auto& [level, byPolicy] : groups) {
        for (const std::string& policy : policies) {
            const auto found = byPolicy.find(policy);
            if (found == byPolicy.end()) continue;
            LevelSummary s;
            s.level = level;
            s.policy = policy;
            std::vector<double> lowest, length, speed;
            double fight = 0;
            for (const BalanceRow* row : found->second) {
                ++s.runs;
                if (!s.startCoins) s.startCoins = row->startCoins;
                const bool won = row->outcome == "won";
                s.firstTryWins += won && row->tries == 1 ? 1 : 0;
                s.winsWithinThree += won && row->tries <= 3 ? 1 : 0;
                // Broken runs stay in `runs`, and so lower the win rates, but are left out of the
                // medians and means below. Of 10 runs with 2 broken and 4 first-try wins, the rate
                // is 4 / 10, while picks are divided by 8.
                if (row->outcome == "stalled" || row->outcome == "crashed") {
                    ++s.broken;
                    continue;
                }
                // Skips rows without a maximum health, which would divide by zero. 30 of 120 gives
                // 25 percent.
                if (row->maxHealth > 0) lowest.push_back(100.0 * row->lowestHealth / row->maxHealth);
                length.push_back(row->lastTrySeconds);
                speed.push_back(row->Speed());
                fight += row->fightShare;
                for (const std::string& name : row->abilities) s.abilitiesPerRun[name] += 1;
                for (const std::string& name : row->gifts) s.giftsPerRun[name] += 1;
            }
            const int counted = s.runs - s.broken;
            s.lowestMedian = Quantile(lowest, 0.5);
            s.lowestLow = Quantile(lowest, 0.25);
            s.lowestHigh = Quantile(lowest, 0.75);
            s.lengthMedian = Quantile(length, 0.5);
            s.speedMedian = Quantile(speed, 0.5);
            s.fightShare = counted > 0 ? fight / counted : 0;
            for (auto* perRun : {&s.abilitiesPerRun, &s.giftsPerRun}) {
                // Turns the totals into a mean per counted run: 12 picks over 8 runs become 1.5.
                // An ability taken twice in one run adds 2.
                for (auto& [name, count] : *perRun) count = counted > 0 ? count / counted : 0;
            }
            out.push_back(std::move(s));
        }
    }
    return out;
}

std::string MostTaken(const std::map<std::string, double>& perRun, int count) {
    std::vector<std::pair<std::string, double>> sorted(perRun.begin(), perRun.end());
    // The map hands the names over alphabetically and the sort is stable, so equal counts stay in
    // alphabetical order and the text is repeatable.
    std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    std::string out;
    for (int i = 0; i < count && i < static_cast<int>(sorted.size()); ++i) {
        out += fmt::format("{}{} {:.1f}", out.empty() ? "" : ", ", sorted[static_cast<std::size_t>(i)].first,
                           sorted[static_cast<std::size_t>(i)].second);
    }
    return out;
}

std::string MarkdownTable(const std::vector<LevelSummary>& summary) {
    std::string out =
        "| level | policy | start coins | runs | first-try wins | wins in 3 tries | lowest health % median (p25-p75) "
        "| length s | fighting | most taken (per run) | stalled/crashed | speed x |\n"
        "|---:|---|---:|---:|---:|---:|---|---:|---:|---|---:|---:|\n";
    for (const LevelSummary& s : summary) {
        // The cells follow the header's twelve columns. Rates and the fight share are fractions
        // and are scaled by 100 here, while the lowest health values are percentages already.
        out += fmt::format("| {} | {} | {} | {} | {:.0f}% | {:.0f}% | {:.0f} ({:.0f}-{:.0f}) | {:.0f} | {:.0f}% | {} | {} | {:.0f} |\n",
                           s.level, s.policy, s.startCoins ? std::to_string(*s.startCoins) : "", s.runs,
                           100 * s.FirstTryRate(), 100 * s.WithinThreeRate(), s.lowestMedian, s.lowestLow,
                           s.lowestHigh, s.lengthMedian, 100 * s.fightShare, MostTaken(s.abilitiesPerRun, 3),
                           s.broken, s.speedMedian);
    }
    return out;
}

}  // namespace rg::balance
