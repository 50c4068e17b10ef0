// railguard: the game's entry point. Parses the command line, opens the saved values and the
// log, builds the scene and runs the frame loop until quit.

#include "app/CommandLine.h"

#include "platform/FrameLoop.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "platform/Paths.h"
#include "platform/QuitSignals.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/Version.h"

#include <fmt/format.h>

#include <cstdio>

using namespace rg::platform;

int main(int argc, char** argv) {
    auto parsed = rg::app::ParseCommandLine(argc, argv);
    if (parsed.exitCode) {
        std::fputs(parsed.message.c_str(), *parsed.exitCode == 0 ? stdout : stderr);
        return *parsed.exitCode;
    }
    const auto& options = parsed.options;

    GamePaths paths = GamePaths::Resolve(options.dataDir);
    for (const std::string& folder : {paths.dataDir, paths.logDir}) {
        if (std::string error = EnsureFolder(folder); !error.empty()) {
            fmt::print(stderr, "railguard: {}\n", error);
            return 1;
        }
    }
    if (options.verbose) Log::AddSink(std::make_shared<StreamLogSink>(stderr));
    auto fileSink = std::make_shared<FileLogSink>(paths.LogFile());
    if (fileSink->IsOpen()) {
        Log::AddSink(fileSink);
    } else {
        fmt::print(stderr, "railguard: cannot write the log file '{}'\n", paths.LogFile());
    }
    if (options.seed) Random::Seed(*options.seed);
    Log::Infof("railguard {} starting (data in '{}')", kAppVersion, paths.dataDir);

    auto opened = KeyValueStore::Open(paths.dataDir);
    if (!opened.store) {
        fmt::print(stderr, "railguard: {}\n", opened.error);
        return 1;
    }
    KeyValueStore& store = *opened.store;
    QuitSignals quitSignals;

    Scene scene;
    if (!options.headless) {
        fmt::print("railguard {}: running on the wall clock; Ctrl-C quits\n", kAppVersion);
    }
    FrameLoop loop(scene,
                   {.headless = options.headless, .speed = options.speed, .seconds = options.seconds});
    loop.Run([&](double) { store.Tick(); });

    scene.SendApplicationQuit();
    const bool saved = store.Flush();
    if (QuitSignals::Requested()) Log::Infof("Quit on signal {}", QuitSignals::Signal());
    fmt::print("railguard {}: ran {} frames ({:.2f} s){}; saved values in '{}'{}\n", kAppVersion,
               loop.Frames(), loop.Clock(), options.headless ? " headless" : " without a window",
               paths.dataDir, saved ? "" : " (the last save failed, see the log)");
    return saved ? 0 : 1;
}
