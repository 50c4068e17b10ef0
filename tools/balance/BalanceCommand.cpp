/*
 * Checks the options, expands them into one child process per run, hands these to RunPool and
 * turns the lines they leave behind into CSV, HTML and Markdown. Helpers report bad options by
 * throwing BadInput, which RunBalance catches in one place before it touches the report folder.
 * While the pool runs, its callbacks collect rows and append them to results.csv in the order the
 * runs end; afterwards the rows are sorted and the file is replaced. The signal handler and the
 * pool share nothing but gStop, which the pool polls.
 */
#include "BalanceCommand.h"

#include "RunPool.h"

#include "app/AutoplayScreens.h"
#include "core/BalanceReport.h"
#include "core/GameData.h"
#include "level/CampaignCoins.h"

#include "platform/Paths.h"
#include "platform/Version.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <thread>
#include <unistd.h>

namespace rg::balance {

namespace fs = std::filesystem;

namespace {

volatile std::sig_atomic_t gStop = 0;

extern "C" void OnStopSignal(int) { gStop = 1; }

// Ctrl-C and SIGTERM stop the runs; the previous handlers come back when the report is written.
class StopSignals {
public:
    // The flag is cleared before the handlers go in; the other way round, a signal arriving
    // between the two steps would be lost.
    StopSignals() {
        gStop = 0;
        struct sigaction action {};
        action.sa_handler = OnStopSignal;
        sigemptyset(&action.sa_mask);
        sigaction(SIGINT, &action, &oldInt_);
        sigaction(SIGTERM, &action, &oldTerm_);
    }
    // Runs at the end of the block around the pool in RunBalance, so a Ctrl-C during the sorting
    // and writing that follow meets the previous handlers.
    ~StopSignals() {
        sigaction(SIGINT, &oldInt_, nullptr);
        sigaction(SIGTERM, &oldTerm_, nullptr);
    }
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

private:
    struct sigaction oldInt_ {};
    struct sigaction oldTerm_ {};
};

// Not derived from std::exception: a handler for that type would let it pass. RunBalance turns it
// into exit code 2.
struct BadInput {
    std::string message;
};

// The whole text must be one int: "12" gives 12, while "12a", " 12", an empty text and a number
// too large for int give nullopt. A minus sign is accepted, so callers check the range themselves.
std::optional<int> Whole(std::string_view text) {
    int value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc{} || ptr != end) return std::nullopt;
    return value;
}

// "1-10", "3", "1,4,7-9": ascending, each once, every one inside the table.
std::vector<int> ParseLevels(const std::string& text, int last) {
    std::set<int> levels;
    std::stringstream items(text);
    std::string item;
    while (std::getline(items, item, ',')) {
        const auto dash = item.find('-');
        // Without a dash, find returns npos and substr(0, npos) is the whole item, so "3" becomes
        // the range 3 to 3. "-3" leaves an empty left side and "5-2" runs backwards; both are
        // refused.
        const auto from = Whole(item.substr(0, dash));
        const auto to = dash == std::string::npos ? from : Whole(item.substr(dash + 1));
        if (!from || !to || *to < *from) {
            throw BadInput{fmt::format("--levels: '{}' is not a level or a range such as 1-10", item)};
        }
        // Checking inside the loop stops a huge range at the first level past the table, before
        // the set can grow with it.
        for (int level = *from; level <= *to; ++level) {
            if (level < 1 || level > last) {
                throw BadInput{fmt::format("--levels: level {} is outside the level table (1 to {})", level, last)};
            }
            levels.insert(level);
        }
    }
    // Only an empty text gets here; a lone comma already yields an empty item, which Whole
    // refuses.
    if (levels.empty()) throw BadInput{"--levels: no level given"};
    return {levels.begin(), levels.end()};
}

// Keeps the names as text, in the order given, because they go into the child's arguments and the
// run's folder name. Repeats are dropped: two runs with the same level, seed and policy would
// share one folder.
std::vector<std::string> ParsePolicies(const std::string& text, const char* flag) {
    std::vector<std::string> out;
    std::stringstream items(text);
    std::string item;
    while (std::getline(items, item, ',')) {
        if (!app::ParsePolicy(item)) {
            throw BadInput{fmt::format("{}: unknown policy '{}'; expected {}", flag, item, app::PolicyNames())};
        }
        if (std::find(out.begin(), out.end(), item) == out.end()) out.push_back(item);
    }
    if (out.empty()) throw BadInput{fmt::format("{}: no policy given", flag)};
    return out;
}

// The game binary: given, else the one built beside this tool, else next to it.
std::string FindGame(const std::string& given) {
    if (!given.empty()) {
        if (access(given.c_str(), X_OK) != 0) throw BadInput{fmt::format("--game: '{}' is not a program", given)};
        return given;
    }
    std::error_code error;
    const fs::path self = fs::read_symlink("/proc/self/exe", error);
    for (const fs::path& candidate : {self.parent_path().parent_path() / "src" / "app" / "railguard",
                                      self.parent_path() / "railguard"}) {
        // When the link cannot be read, self is empty and the candidates would be relative to the
        // current directory, hence the test of error.
        if (!error && access(candidate.c_str(), X_OK) == 0) return candidate.string();
    }
    throw BadInput{"cannot find the railguard program next to this tool; give it with --game PATH"};
}

// FNV-1a over every file of the data folder (paths and contents, in path order): two reports
// with the same hash played the same data.
std::string HashFolder(const fs::path& folder) {
    std::vector<fs::path> files;
    std::error_code error;
    for (auto it = fs::recursive_directory_iterator(folder, error); !error && it != fs::recursive_directory_iterator();
         it.increment(error)) {
        if (it->is_regular_file()) files.push_back(it->path());
    }
    std::sort(files.begin(), files.end());
    std::uint64_t hash = 1469598103934665603ull;
    auto add = [&](const std::string& bytes) {
        // Unsigned, because a negative char would be sign-extended and flip the upper bits of the
        // hash as well.
        for (unsigned char c : bytes) {
            hash ^= c;
            hash *= 1099511628211ull;
        }
    };
    for (const fs::path& file : files) {
        // Relative paths keep the hash the same wherever the folder lies. The zero byte after the
        // path separates it from the contents: file "ab" holding "c" must differ from file "a"
        // holding "bc".
        add(fs::relative(file, folder).generic_string());
        add(std::string(1, '\0'));
        std::ifstream in(file, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        add(bytes.str());
    }
    return fmt::format("{:016x}", hash);
}

// keys[i] and children[i] describe the same run. The pool reports only an index, so neither vector
// may be reordered or filtered alone.
struct Plan {
    std::vector<RunKey> keys;
    std::vector<ChildSpec> children;
};

// Gives names such as "campaign-s3-least" and "level07-s3-random". They must be unique within a
// plan, since each names the folder a run writes to.
std::string RunId(const RunKey& key) {
    return key.kind == kCampaignRun ? fmt::format("campaign-s{}-{}", key.seed, key.policy)
                                    : fmt::format("level{:02}-s{}-{}", key.level, key.seed, key.policy);
}

// Campaigns first, then the levels from the longest: the slowest runs start before the rest.
Plan MakePlan(const BalanceOptions& options, const std::vector<int>& levels, const std::vector<std::string>& policies,
              int lastLevel, const std::function<int(int)>& startCoins, const std::string& game, const fs::path& runs) {
    Plan plan;
    for (int c = 0; c < options.campaigns; ++c) {
        plan.keys.push_back({kCampaignRun, lastLevel, options.firstSeed + static_cast<std::uint64_t>(c),
                             options.campaignPolicy, std::nullopt});
    }
    for (auto level = levels.rbegin(); level != levels.rend(); ++level) {
        for (const std::string& policy : policies) {
            // The same seeds return for every level and policy, so policies are compared on equal
            // terms. The defaults give 10 levels x 3 policies x 20 seeds, plus 10 campaigns: 610
            // runs.
            for (int s = 0; s < options.seeds; ++s) {
                plan.keys.push_back({kLevelRun, *level, options.firstSeed + static_cast<std::uint64_t>(s), policy,
                                     startCoins(*level)});
            }
        }
    }
    for (const RunKey& key : plan.keys) {
        const fs::path folder = runs / RunId(key);
        // The data folder, bot report and log all lie in the run's own folder, so parallel
        // children do not share them. A campaign passes the last level as --levels; a level run
        // passes 1 there and adds its own number as --level.
        std::vector<std::string> argv{game,           "--headless",     "--autoplay",
                                      "--data-dir",   folder.string(),  "--seed",
                                      std::to_string(key.seed),         "--bot-policy",
                                      key.policy,     "--bot-report",   (folder / "bot.jsonl").string(),
                                      "--levels",     std::to_string(key.kind == kCampaignRun ? key.level : 1)};
        if (key.kind == kLevelRun) {
            argv.push_back("--level");
            argv.push_back(std::to_string(key.level));
        }
        plan.children.push_back({std::move(argv), (folder / "out.log").string()});
    }
    return plan;
}

// A file that cannot be opened gives no lines, so a child that died before writing its report
// needs no special case here.
std::vector<std::string> Lines(const fs::path& file) {
    std::vector<std::string> out;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

// Written whole or not at all, so a reader never sees half a report.
bool WriteFile(const fs::path& path, const std::string& text) {
    // The temporary file sits beside the target, which keeps the rename within one file system,
    // where it replaces an old report in one step.
    const fs::path temporary = path.string() + ".tmp";
    {
        std::ofstream out(temporary, std::ios::trunc);
        out << text;
        // Text may still sit in the buffer after the insertion, so the flush brings a full disk to
        // light before the rename. A failed open ends here too.
        if (!out.flush()) return false;
    }
    std::error_code error;
    fs::rename(temporary, path, error);
    return !error;
}

class ProgressBar {
public:
    ProgressBar(std::size_t total, bool shown) : total_(total), shown_(shown), started_(Clock::now()) {}

    void Show(std::size_t finished, int broken) {
        if (!shown_) return;
        constexpr int kWidth = 30;
        const double done = total_ ? static_cast<double>(finished) / static_cast<double>(total_) : 1;
        // Rounds down: 100 of 610 runs is 0.164, or 4.9 of 30 places, drawn as 4 marks and 26
        // dots.
        const int filled = static_cast<int>(done * kWidth);
        const double elapsed = Elapsed();
        // Elapsed time over the finished share estimates the total: a quarter done after 60 s
        // means 240 s, so 180 s are left. With nothing finished the division would be by zero.
        std::string eta = finished > 0 && finished < total_ ? fmt::format(", about {:.0f} s left", elapsed / done - elapsed) : "";
        fmt::print(stderr, "\r[{}{}] {}/{} runs{} in {:.0f} s{}   ", std::string(static_cast<std::size_t>(filled), '#'),
                   std::string(static_cast<std::size_t>(kWidth - filled), '.'), finished, total_,
                   broken ? fmt::format(", {} stalled or crashed", broken) : "", elapsed, eta);
        std::fflush(stderr);
    }
    void End() {
        if (shown_) fmt::print(stderr, "\n");
    }
    double Elapsed() const { return std::chrono::duration<double>(Clock::now() - started_).count(); }

private:
    using Clock = std::chrono::steady_clock;
    std::size_t total_;
    bool shown_;
    Clock::time_point started_;
};

}  // namespace

// Binds the flags to the fields of o, so o must outlive the parse. A flag that is not given leaves
// the field's default; RunBalance checks the ranges.
CLI::App* AddBalanceCommand(CLI::App& cli, BalanceOptions& o) {
    CLI::App* command = cli.add_subcommand(
        "balance", "Play the game headless with its bot over levels, seeds and policies; write a balance report");
    command->add_option("-o,--output", o.output, "The report folder (default balance-report)");
    command->add_option("--levels", o.levels, "Levels to play, e.g. 1-10 or 1,4,7-9 (default 1-10)");
    command->add_option("--seeds", o.seeds, "Seeds per level and policy (default 20)");
    command->add_option("--first-seed", o.firstSeed, "The first seed; the others follow it (default 1)");
    command->add_option("--policies", o.policies,
                        "The bot's reel policies, comma-separated: " + app::PolicyNames() +
                            " (default random,least,damage)");
    command->add_option("--campaigns", o.campaigns, "Campaigns from level 1 to the last, one seed each (default 10)");
    command->add_option("--campaign-policy", o.campaignPolicy, "The policy of the campaigns (default least)");
    command->add_option("--jobs", o.jobs, "Runs at a time (default one per core)");
    command->add_option("--game", o.game, "The railguard program (default the one built beside this tool)");
    command->add_option("--timeout", o.timeout, "Wall seconds a run may take before it counts as stalled (default 600)");
    return command;
}

int RunBalance(const BalanceOptions& options, std::ostream& out, std::ostream& err) {
    const fs::path dataFolder = fs::path(platform::DataFile(kLevelDataFileName)).parent_path();
    std::vector<int> levels;
    std::vector<std::string> policies;
    std::string game;
    int jobs = options.jobs.value_or(static_cast<int>(std::max(1u, std::thread::hardware_concurrency())));
    int lastLevel = 0;
    EnemyCoins coins;
    GameData data;
    try {
        if (options.seeds < 1) throw BadInput{fmt::format("--seeds: expected 1 or more, got {}", options.seeds)};
        if (jobs < 1) throw BadInput{fmt::format("--jobs: expected 1 or more, got {}", jobs)};
        if (options.campaigns < 0) throw BadInput{fmt::format("--campaigns: expected 0 or more, got {}", options.campaigns)};
        // Written as a negation so that NaN is refused too; compared with NaN, no run would ever
        // count as over its limit.
        if (!(options.timeout > 0)) throw BadInput{"--timeout: expected seconds above 0"};
        policies = ParsePolicies(options.policies, "--policies");
        ParsePolicies(options.campaignPolicy, "--campaign-policy");
        GameDataLoad loaded = LoadGameData(dataFolder.string());
        if (!loaded.data) {
            throw BadInput{fmt::format("the game data in '{}' does not load (railguard --check-data lists why)",
                                       dataFolder.string())};
        }
        data = std::move(*loaded.data);
        // Level numbers are indexes into the table and 0 is not playable: 11 entries allow levels
        // 1 to 10. ParseLevels needs this bound, so the data is loaded first.
        lastLevel = static_cast<int>(data.levelData.levels.size()) - 1;
        levels = ParseLevels(options.levels, lastLevel);
        platform::DataErrors errors;
        coins = EnemyCoins::Load(errors);
        if (!errors.empty()) throw BadInput{"the enemies' coins do not load: " + errors.front()};
        game = FindGame(options.game);
    } catch (const BadInput& bad) {
        err << "railguard-author balance: " << bad.message << "\n";
        return 2;
    }

    const fs::path folder = options.output;
    const fs::path runs = folder / "runs";
    std::error_code error;
    fs::create_directories(runs, error);
    std::ofstream csv;
    // Opened before the first run, so that an unwritable folder is found now and not after all the
    // playing.
    if (!error) csv.open(folder / "results.csv", std::ios::trunc);
    if (error || !csv) {
        err << fmt::format("railguard-author balance: cannot write the report folder '{}'{}\n", folder.string(),
                           error ? ": " + error.message() : "");
        return 2;
    }
    csv << CsvHeader() << "\n" << std::flush;

    Plan plan = MakePlan(options, levels, policies, lastLevel,
                         [&](int level) { return CampaignCoins(data.levelData, coins, level); }, game, runs);
    // The folders must exist before the pool starts, because spawning a child opens its out.log
    // there. Clearing them first keeps a bot.jsonl from an earlier report from being read as this
    // run's result.
    for (const RunKey& key : plan.keys) {
        const fs::path run = runs / RunId(key);
        fs::remove_all(run, error);
        fs::create_directories(run, error);
    }

    // The callbacks change these from inside pool.Run, on this same thread, so no lock is needed.
    std::vector<BalanceRow> rows;
    std::size_t finished = 0;
    int broken = 0;
    ProgressBar bar(plan.children.size(), isatty(STDERR_FILENO) != 0);
    bool completed = false;
    {
        StopSignals signals;
        RunPool pool(jobs, options.timeout);
        completed = pool.Run(
            plan.children,
            [&](std::size_t index, const ChildExit& exit, double wallSeconds) {
                const RunKey& key = plan.keys[index];
                const fs::path run = runs / RunId(key);
                std::vector<BalanceRow> got =
                    RowsFromRun(key, Lines(run / "bot.jsonl"), exit, wallSeconds, (run / "out.log").string());
                // Each run's rows reach the disk at once: an interrupted report keeps them.
                bool failed = false;
                // One run can give several rows; a single stalled or crashed row marks the run as
                // failed, and broken counts runs, not rows.
                for (const BalanceRow& row : got) {
                    csv << CsvLine(row) << "\n";
                    failed = failed || row.outcome == "stalled" || row.outcome == "crashed";
                }
                // The game's own log is kept where it explains something: a few megabytes a run.
                std::error_code ignored;
                if (!failed) fs::remove(run / "railguard.log", ignored);
                broken += failed ? 1 : 0;
                csv << std::flush;
                rows.insert(rows.end(), got.begin(), got.end());
                ++finished;
                bar.Show(finished, broken);
            },
            [&] { bar.Show(finished, broken); }, gStop);
    }
    bar.End();
    // Closed before WriteFile renames the sorted table over the same name; later writes through
    // this stream would go to the replaced file.
    csv.close();

    SortRows(rows);
    std::string sortedCsv = CsvHeader() + "\n";
    for (const BalanceRow& row : rows) sortedCsv += CsvLine(row) + "\n";
    const std::vector<LevelSummary> summary = Summarise(rows);
    ReportFacts facts;
    facts.version = platform::kAppVersion;
    facts.dataHash = HashFolder(dataFolder);
    facts.settings = fmt::format("levels {}, {} seeds from {}, policies {}, {} campaigns ({})", options.levels,
                                 options.seeds, options.firstSeed, fmt::join(policies, ", "), options.campaigns,
                                 options.campaignPolicy);
    facts.wallSeconds = bar.Elapsed();
    facts.runs = static_cast<int>(finished);
    facts.jobs = jobs;
    facts.campaignLevels = options.campaigns > 0 ? lastLevel : 0;
    facts.interrupted = !completed;
    if (!WriteFile(folder / "results.csv", sortedCsv) ||
        !WriteFile(folder / "index.html", HtmlReport(rows, summary, facts))) {
        err << fmt::format("railguard-author balance: cannot write the report in '{}'\n", folder.string());
        return 1;
    }
    out << MarkdownTable(summary) << std::flush;
    err << fmt::format("railguard-author balance: {} of {} runs in {:.0f} s with {} jobs; report in '{}' "
                       "(index.html, results.csv)\n",
                       finished, plan.children.size(), facts.wallSeconds, jobs, folder.string());
    // Tested before broken, so an interrupted report returns 130 even when some of its runs also
    // crashed.
    if (!completed) {
        err << "railguard-author balance: interrupted; the report holds the runs that finished\n";
        return 130;
    }
    if (broken > 0) {
        err << fmt::format("railguard-author balance: {} run(s) stalled or crashed; see their log in results.csv\n",
                           broken);
        return 1;
    }
    return 0;
}

}  // namespace rg::balance
