#include "app/CommandLine.h"

#include "platform/Version.h"

#include <CLI/CLI.hpp>

#include <fmt/format.h>

namespace rg::app {

ParseOutcome ParseCommandLine(int argc, char** argv) {
    ParseOutcome out;
    Options& o = out.options;
    CLI::App cli{"Railguard: guard the train through its checkpoints.", platform::kAppName};
    cli.set_version_flag("--version", platform::kAppVersion, "Print the version and exit");
    cli.add_flag("--headless", o.headless, "Run without a window or audio device");
    cli.add_option("--seed", o.seed, "Seed every random source, so a run can be replayed");
    cli.add_option("--data-dir", o.dataDir, "Folder for saved values, the log and analytics");
    cli.add_option("--speed", o.speed, "Run the clock X times faster (game and real time)")
        ->check(CLI::PositiveNumber);
    cli.add_option("--seconds", o.seconds, "Quit after S seconds of the game's real-time clock")
        ->check(CLI::NonNegativeNumber);
    cli.add_flag("--verbose", o.verbose, "Log to stderr too");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        out.exitCode = 0;
        out.message = cli.help();
    } catch (const CLI::CallForVersion&) {
        out.exitCode = 0;
        out.message = std::string(platform::kAppVersion) + "\n";
    } catch (const CLI::ParseError& e) {
        out.exitCode = 2;
        out.message = fmt::format("railguard: {} (see railguard --help)\n", e.what());
    }
    return out;
}

}  // namespace rg::app
