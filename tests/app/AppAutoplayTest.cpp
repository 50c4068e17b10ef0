// `railguard --headless --autoplay`: the bot plays the real binary through levels 1 and 2 from a
// fresh profile, prints one line per won level, exits 0 and leaves the saved level and the coins
// paid out; the same seed prints the same lines.

#include "RunRailguard.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <unistd.h>
#include <vector>

namespace rg::app {
namespace {

namespace fs = std::filesystem;

using testing::RunRailguard;

struct LevelLine {
    std::string text;
    int level = 0;
    bool won = false;
    int coins = 0;
};

std::vector<LevelLine> LevelLines(const std::string& output) {
    static const std::regex line(
        R"(level (\d+): (won|lost) after \d+\.\d s of game time, train \d+/\d+ hp, level-ups \d+, coins (\d+))");
    std::vector<LevelLine> out;
    for (std::sregex_iterator it(output.begin(), output.end(), line), end; it != end; ++it) {
        out.push_back({it->str(), std::stoi((*it)[1]), (*it)[2] == "won", std::stoi((*it)[3])});
    }
    return out;
}

class AppAutoplay : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() / ("rg-autoplay-" + std::to_string(::getpid()));
        fs::remove_all(root_);
    }
    void TearDown() override { fs::remove_all(root_); }

    // A run in a fresh data folder of its own.
    testing::ChildOutcome Play(const std::string& name, const std::string& args) {
        const fs::path data = root_ / name;
        fs::create_directories(data);
        return RunRailguard(RG_ASSET_DIR, "--headless --autoplay --data-dir '" + data.string() + "' " + args);
    }

    nlohmann::json Saved(const std::string& name) {
        std::ifstream in(root_ / name / "prefs.json");
        return nlohmann::json::parse(in, nullptr, false);
    }

    fs::path root_;
};

TEST_F(AppAutoplay, WinsLevelsOneAndTwoAndSavesTheirProgress) {
    auto run = Play("two", "--levels 2 --seed 7");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::vector<LevelLine> lines = LevelLines(run.output);
    ASSERT_EQ(lines.size(), 2u) << run.output;
    EXPECT_EQ(lines[0].level, 1);
    EXPECT_EQ(lines[1].level, 2);
    EXPECT_TRUE(lines[0].won && lines[1].won) << run.output;

    const nlohmann::json saved = Saved("two");
    ASSERT_TRUE(saved.is_object()) << "prefs.json is written";
    EXPECT_EQ(saved.value("CurrentLevel", 0), 3);
    // Each level's coins are paid out on its result screen, the first win's free multiplier on top.
    EXPECT_GE(saved.value("CurrentCoin", 0), lines[0].coins + lines[1].coins);
    EXPECT_GT(lines[0].coins, 0);

    // The same seed replays the same first level.
    auto again = Play("one", "--levels 1 --seed 7");
    ASSERT_EQ(again.exitCode, 0) << again.output;
    const std::vector<LevelLine> replay = LevelLines(again.output);
    ASSERT_EQ(replay.size(), 1u) << again.output;
    EXPECT_EQ(replay[0].text, lines[0].text);
    EXPECT_EQ(Saved("one").value("CurrentLevel", 0), 2);
}

// A start at level N: the profile is placed there with the coins the enemies of the levels before
// pay, the tutorial seen; a level the table lacks is one line and exit 2.
TEST_F(AppAutoplay, StartsAtALevelWithACampaignsCoinsAndReportsEachLevel) {
    auto placed = Play("placed", "--level 2 --seconds 0.5");
    ASSERT_EQ(placed.exitCode, 0) << placed.output;
    const nlohmann::json saved = Saved("placed");
    EXPECT_EQ(saved.value("CurrentLevel", 0), 2);
    EXPECT_EQ(saved.value("TutorialShowed", 0), 1);
    EXPECT_GT(saved.value("CurrentCoin", 0), 0) << "level 1's enemies pay";
    // A profile with progress is left as it is.
    auto again = Play("placed", "--level 3 --seconds 0.5");
    EXPECT_EQ(again.exitCode, 2) << again.output;
    EXPECT_NE(again.output.find("already holds saved progress"), std::string::npos) << again.output;
    EXPECT_EQ(Saved("placed"), saved);

    for (const char* level : {"11", "99"}) {
        auto outside = Play(std::string("outside") + level, std::string("--level ") + level);
        EXPECT_EQ(outside.exitCode, 2) << outside.output;
        EXPECT_NE(outside.output.find("--level " + std::string(level) + ": the level table has levels 1 to 10"),
                  std::string::npos)
            << outside.output;
    }

    const fs::path report = root_ / "report.jsonl";
    auto run = Play("reported", "--level 1 --seed 5 --bot-policy damage --bot-report '" + report.string() + "'");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::vector<LevelLine> lines = LevelLines(run.output);
    ASSERT_EQ(lines.size(), 1u) << run.output;
    std::ifstream in(report);
    std::string first, extra;
    ASSERT_TRUE(std::getline(in, first));
    EXPECT_FALSE(std::getline(in, extra)) << "one line per finished level";
    const nlohmann::json row = nlohmann::json::parse(first, nullptr, false);
    ASSERT_TRUE(row.is_object()) << first;
    EXPECT_EQ(row.value("level", 0), 1);
    EXPECT_TRUE(row.value("won", false));
    EXPECT_EQ(row.value("coins", -1), lines[0].coins);
    EXPECT_EQ(row.value("revivals", -1), 0);
    EXPECT_GT(row.value("lowestHp", 0), 0);
    EXPECT_LE(row.value("lowestHp", 0), row.value("trainHp", 0));
    EXPECT_GT(row.value("fightSeconds", 0.0), 0.0);
    EXPECT_LT(row.value("fightSeconds", 0.0), row.value("gameSeconds", 0.0));
    ASSERT_TRUE(row["abilities"].is_array());
    EXPECT_FALSE(row["abilities"].empty()) << "the level's start offers a reel";
    EXPECT_TRUE(row["gifts"].is_array());
}

}  // namespace
}  // namespace rg::app
