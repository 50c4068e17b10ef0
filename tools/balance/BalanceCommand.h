#pragma once
// `railguard-author balance`: plays the real game headless with its bot over levels, seeds and
// policies, one child process per run and up to `jobs` at a time, and writes the report folder
// (results.csv, index.html) and the summary table in Markdown on standard output. Every run has
// a folder of its own under runs/ with the game's output (out.log) and the bot's lines.
//
//   railguard-author balance --levels 1-10 --seeds 20 --policies random,least,damage -o report

#include <CLI/CLI.hpp>

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

namespace rg::balance {

struct BalanceOptions {
    std::string output = "balance-report";
    std::string levels = "1-10";
    int seeds = 20;
    std::uint64_t firstSeed = 1;
    std::string policies = "random,least,damage";
    int campaigns = 10;
    std::string campaignPolicy = "least";
    std::optional<int> jobs;  // one per core when not given
    std::string game;  // the railguard binary; found next to this one when empty
    double timeout = 600;  // wall seconds a run may take before it counts as stalled
};

CLI::App* AddBalanceCommand(CLI::App& cli, BalanceOptions& options);

// 0 the report is written and every run ended in a win or a loss; 1 it is written but some runs
// stalled or crashed; 2 bad input (nothing run); 130 interrupted (the finished runs are reported).
int RunBalance(const BalanceOptions& options, std::ostream& out, std::ostream& err);

}  // namespace rg::balance
