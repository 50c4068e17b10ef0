// A save that keeps failing in the real game: the player is told once, in the game's dialog, the
// game keeps trying and still plays on; the exit line says the last save failed.

#include "RunRailguard.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace rg::app {
namespace {

namespace fs = std::filesystem;

using testing::RunRailguard;

int CountOf(const std::string& text, const std::string& part) {
    int count = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++count;
    return count;
}

TEST(AppSaveNotice, AFailingSaveTellsThePlayerOnceWhileTheGameKeepsTrying) {
    const fs::path root = fs::temp_directory_path() / ("rg-save-notice-" + std::to_string(::getpid()));
    fs::remove_all(root);
    // The old backup cannot be removed (a folder in its place), so every save fails, even as root.
    fs::create_directories(root / "prefs.json.bak" / "in-the-way");
    std::ofstream(root / "prefs.json") << R"({"CurrentLevel": 2, "TutorialShowed": 1})";

    auto run = RunRailguard(RG_ASSET_DIR, "--headless --autoplay --seed 1 --lang en --data-dir '" + root.string() + "'");
    EXPECT_NE(run.output.find("level 2: won"), std::string::npos) << "the notice does not stop the game\n"
                                                                  << run.output;
    EXPECT_NE(run.output.find("the last save failed"), std::string::npos) << run.output;

    std::stringstream log;
    log << std::ifstream(root / "railguard.log").rdbuf();
    EXPECT_EQ(CountOf(log.str(), "Telling the player: Your progress cannot be saved right now"), 1) << log.str();
    EXPECT_GE(CountOf(log.str(), "saving failed while removing the old backup"), 2) << log.str();
    fs::remove_all(root);
}

}  // namespace
}  // namespace rg::app
