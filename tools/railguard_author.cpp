// railguard-author: the authoring steps the designer runs on the data assets.
//   railguard-author import-levels assets/data/LD.csv -o assets/data/levels.json
//   railguard-author update-names assets/data/levels.json
//   railguard-author update-exp assets/data/train_exp.json [--input "10,25,45"]
//   railguard-author balance [--levels 1-10 --seeds 20 --policies random,least,damage -o DIR]

#include "balance/BalanceCommand.h"
#include "core/DataAuthoring.h"
#include "platform/Log.h"
#include "platform/Version.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

// Binds every option to a local variable, lets the parse fill them, then runs the chosen
// subcommand and returns its code. The locals must be declared before the parse and live past it,
// as the options refer to them.
int main(int argc, char** argv) {
    CLI::App cli{"Authoring steps for Railguard's designer data.", "railguard-author"};
    cli.set_version_flag("--version", rg::platform::kAppVersion, "Print the version and exit");
    // Exactly one subcommand is required, so one of the four tests at the end holds and the
    // initial code of 1 is replaced.
    cli.require_subcommand(1);
    cli.fallthrough();  // --verbose may come after the subcommand too
    bool verbose = false;
    cli.add_flag("--verbose", verbose, "Show the import's log lines on stderr");

    std::string csvPath;
    std::string levelJsonPath;
    CLI::App* importLevels = cli.add_subcommand("import-levels", "Rebuild the level JSON from the level CSV");
    // ExistingFile is checked during the parse, so a missing input exits with 2 before any command
    // starts.
    importLevels->add_option("CSV", csvPath, "The level table as CSV (LD.csv)")->required()->check(CLI::ExistingFile);
    importLevels->add_option("-o,--output", levelJsonPath, "The level JSON to write")->required();

    std::string namesPath;
    CLI::App* updateNames = cli.add_subcommand("update-names", "Relabel every record of a level JSON");
    updateNames->add_option("JSON", namesPath, "The level JSON")->required()->check(CLI::ExistingFile);

    std::string expPath;
    // Stays empty when --input is not given, which RunUpdateExp can tell apart from an empty text.
    std::optional<std::string> expInput;
    CLI::App* updateExp = cli.add_subcommand("update-exp", "Rebuild exps from expInput in an experience JSON");
    updateExp->add_option("JSON", expPath, "The experience JSON (train_exp.json)")->required()->check(CLI::ExistingFile);
    updateExp->add_option("--input", expInput, "Comma-separated thresholds that replace the file's expInput");

    rg::balance::BalanceOptions balanceOptions;
    CLI::App* balance = rg::balance::AddBalanceCommand(cli, balanceOptions);

    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        // Help and version exit 0; a bad command line exits 2, apart from data errors (1).
        return cli.exit(error) == 0 ? 0 : 2;
    }

    // Kept in a variable because the same sink that was added must be handed to RemoveSink after
    // the command.
    std::shared_ptr<rg::platform::LogSink> sink;
    if (verbose) {
        sink = std::make_shared<rg::platform::StreamLogSink>(stderr);
        rg::platform::Log::AddSink(sink);
    }
    int code = 1;
    // A subcommand converts to true when it was given on the command line.
    if (*importLevels) code = rg::RunImportLevels(csvPath, levelJsonPath, std::cout, std::cerr);
    if (*updateNames) code = rg::RunUpdateNames(namesPath, std::cout, std::cerr);
    if (*updateExp) code = rg::RunUpdateExp(expPath, expInput, std::cout, std::cerr);
    if (*balance) code = rg::balance::RunBalance(balanceOptions, std::cout, std::cerr);
    if (sink) rg::platform::Log::RemoveSink(sink);
    return code;
}
