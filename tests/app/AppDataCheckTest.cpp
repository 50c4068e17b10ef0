// The real railguard binary refusing broken designer data: --check-data lists every problem, and
// a normal start refuses to run on it. Both leave the saved values alone.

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

using testing::RunRailguard;

// Runs the railguard binary against a private copy of the designer data that each test breaks by
// text substitution, then checks the exit code and the printed problems. SetUp copies the data
// folder under root_, Replace edits one file of that copy, and the test passes root_/assets to the
// binary, so the source data stays as it was. Edits pile up within one test and are gone in the
// next, since the folder is rebuilt each time. Good data must give exit code 0, broken data 1,
// both under --check-data and at a normal start.
class AppDataCheck : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's
        // folder.
        root_ = fs::temp_directory_path() / ("rg-datacheck-" + std::to_string(::getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_ / "assets");
        // The copy creates only the last folder of its target, so assets must exist by now. It
        // also throws on a file that is already there, which is why leftovers are removed first.
        fs::copy(fs::path(RG_ASSET_DIR) / "data", root_ / "assets" / "data", fs::copy_options::recursive);
    }
    void TearDown() override { fs::remove_all(root_); }

    // Changes only the first match, and `from` must equal the file's text byte for byte, spaces
    // included. A failed ASSERT leaves this helper but not the calling test, which is then already
    // marked as failed.
    void Replace(const std::string& file, const std::string& from, const std::string& to) {
        const fs::path path = root_ / "assets" / "data" / file;
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        std::string s = text.str();
        const auto at = s.find(from);
        ASSERT_NE(at, std::string::npos) << from << " not in " << file;
        s.replace(at, from.size(), to);
        // The unnamed stream is closed at the end of the statement, so the text is on disk before
        // the binary starts.
        std::ofstream(path) << s;
    }

    fs::path root_;
};

TEST_F(AppDataCheck, ShippedDataPasses) {
    auto run = RunRailguard((root_ / "assets").string(), "--check-data");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("data OK"), std::string::npos) << run.output;
}

TEST_F(AppDataCheck, LevelCountFollowsTheDesignersMaxLevelSetting) {
    // Only the limit is raised and the level table stays as it is, so level 11 is the one missing.
    // The range "1 to 11" in the message shows that the limit comes from this setting.
    Replace("tuning.json", "\"maxLevelPossible\": 10", "\"maxLevelPossible\": 11");
    auto check = RunRailguard((root_ / "assets").string(), "--check-data");
    EXPECT_EQ(check.exitCode, 1) << check.output;
    EXPECT_NE(check.output.find("no entry for level 11 (levels 1 to 11 must exist)"), std::string::npos)
        << check.output;
    auto start = RunRailguard((root_ / "assets").string(), "--headless --seconds 1");
    EXPECT_EQ(start.exitCode, 1) << start.output;
    EXPECT_NE(start.output.find("no entry for level 11"), std::string::npos) << start.output;
}

TEST_F(AppDataCheck, ExperienceTableIsMeasuredAgainstTheSeedsTheEnemiesDrop) {
    // A boss's ten Red seeds now give 5,000 experience, far past the last threshold.
    Replace("seeds.json", "\"Red\":    {\"exp\": 5,", "\"Red\":    {\"exp\": 500,");
    auto check = RunRailguard((root_ / "assets").string(), "--check-data");
    EXPECT_EQ(check.exitCode, 1) << check.output;
    EXPECT_NE(check.output.find("expInput: too short: level 2 can give up to"), std::string::npos) << check.output;
}

TEST_F(AppDataCheck, WhatTheSceneLoadsByNameIsCheckedWithItsPlace) {
    // Each once passed the check, then left the level unwinnable or crashed the start.
    Replace("skeletons/gun.json", "{\"name\": \"Fire\", \"time\": 0.05}", "{\"name\": \"Fir\", \"time\": 0.05}");
    Replace("bat.json", "\"speedMove\": 3.5", "\"speedMove\": \"fast\"");
    // Well-formed JSON, but far above the largest double, about 1.8e308.
    Replace("enemies.json", "\"baseHp\": 48", "\"baseHp\": 1e400");
    Replace("tuning.json", "\"delayWarning\": 2", "\"delayWarning\": -2");
    auto check = RunRailguard((root_ / "assets").string(), "--check-data");
    EXPECT_EQ(check.exitCode, 1) << check.output;
    // One run must report all four. The places are line and column in the data files, so moving
    // these values there means updating the strings here.
    for (const char* expected : {
             "skeletons/gun.json:2:10: gun: animation 'shoot' has no \"Fire\" event, so the gun never fires",
             "bat.json:7:16: speedMove: expected a number",
             "enemies.json:3:30: the number 1e400 is too large",
             "tuning.json:14:21: levelManager.delayWarning:",
         }) {
        EXPECT_NE(check.output.find(expected), std::string::npos) << expected << "\n" << check.output;
    }
    // The first and the last match are at the same position only if the text occurs once; the loop
    // above has already shown that it occurs.
    EXPECT_EQ(check.output.find("1e400"), check.output.rfind("1e400")) << "one file, one report";
    // With the tuning file valid again, the refusal at start has to come from the other three
    // files.
    Replace("tuning.json", "\"delayWarning\": -2", "\"delayWarning\": 2");
    auto start = RunRailguard((root_ / "assets").string(), "--headless --seconds 1");
    EXPECT_EQ(start.exitCode, 1) << start.output;
    EXPECT_NE(start.output.find("so the gun never fires"), std::string::npos) << start.output;
}

TEST_F(AppDataCheck, BrokenDataIsListedAndRefusedAtStart) {
    Replace("trains.json", "\"hp\"", "\"hq\"");
    // Only the first brace changes, so the brackets no longer pair up and the file cannot be
    // parsed.
    Replace("guns.json", "{", "[");
    // Still valid JSON: only a check of the text itself can notice that the {0} placeholder is
    // gone.
    Replace("strings_en.json", "\"Level {0}\"", "\"Level\"");
    auto check = RunRailguard((root_ / "assets").string(), "--check-data");
    EXPECT_EQ(check.exitCode, 1) << check.output;
    EXPECT_NE(check.output.find("trains.json:"), std::string::npos) << check.output;
    EXPECT_NE(check.output.find("guns.json:"), std::string::npos) << check.output;
    EXPECT_NE(check.output.find("but strings_en.json has none"), std::string::npos) << check.output;

    const fs::path data = root_ / "saves";
    fs::create_directories(data);
    // Written before the refused start, so that the check at the end can tell whether that start
    // touched it.
    std::ofstream(data / "prefs.json") << "{\"CurrentCoin\": 120}\n";
    auto start = RunRailguard((root_ / "assets").string(), "--headless --seconds 1 --data-dir '" + data.string() + "'");
    EXPECT_EQ(start.exitCode, 1) << start.output;
    EXPECT_NE(start.output.find("trains.json:"), std::string::npos) << start.output;
    std::ifstream saved(data / "prefs.json");
    std::stringstream text;
    text << saved.rdbuf();
    EXPECT_NE(text.str().find("120"), std::string::npos) << "saved values are untouched";
}

}  // namespace
}  // namespace rg::app
