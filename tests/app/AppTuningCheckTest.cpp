// The real railguard binary refusing a broken tuning file: --check-data lists its problems with
// the rest of the data, and a normal start refuses to run on it.

#include "RunRailguard.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace rg::app {
namespace {

namespace fs = std::filesystem;

// Breaks one value in a private copy of the data folder and runs the railguard binary on it twice:
// --check-data must list the problem and still check the other files, and a normal start must
// refuse with the same place in its message.
testing::ChildOutcome Railguard(const fs::path& assets, const std::string& args) {
    return testing::RunRailguard(assets.string(), args);
}

TEST(AppTuningCheck, ABrokenTuningFileIsListedAndRefusedAtStart) {
    const fs::path root = fs::temp_directory_path() / ("rg-tuningcheck-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "assets");
    fs::copy(fs::path(RG_ASSET_DIR) / "data", root / "assets" / "data", fs::copy_options::recursive);
    const fs::path tuning = root / "assets" / "data" / "tuning.json";
    std::stringstream text;
    text << std::ifstream(tuning).rdbuf();
    std::string s = text.str();
    const std::string from = "\"delayWarning\": 2";
    // Replacing at a position that was not found would throw, so the test stops here with a clear
    // failure instead.
    ASSERT_NE(s.find(from), std::string::npos);
    // Still valid JSON, with a string where a number belongs, so the complaint must come from the
    // type check.
    s.replace(s.find(from), from.size(), "\"delayWarning\": \"soon\"");
    std::ofstream(tuning) << s;

    auto check = Railguard(root / "assets", "--check-data");
    EXPECT_EQ(check.exitCode, 1) << check.output;
    EXPECT_NE(check.output.find("tuning.json:14:21: levelManager.delayWarning: expected a number"), std::string::npos)
        << check.output;
    EXPECT_NE(check.output.find("sounds OK"), std::string::npos) << "the other files are still checked";

    // The save folder lies inside the temporary root, which keeps this start away from the user's
    // own saved values.
    auto start = Railguard(root / "assets", "--headless --seconds 1 --data-dir '" + (root / "saves").string() + "'");
    EXPECT_EQ(start.exitCode, 1) << start.output;
    EXPECT_NE(start.output.find("tuning.json:14:21: levelManager.delayWarning"), std::string::npos) << start.output;
    fs::remove_all(root);
}

}  // namespace
}  // namespace rg::app
