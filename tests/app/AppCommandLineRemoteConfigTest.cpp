// `railguard --remote-config FILE` and `--offline` on the real binary: the file given is the one
// the local server serves (its values reach the saved copy at quit), a broken one is refused at
// start and listed by --check-data, and without network the fetch fails while the game plays on.

#include "RunRailguard.h"

#include "platform/Network.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace rg::app {
namespace {

namespace fs = std::filesystem;

using testing::RunRailguard;

class AppRemoteConfig : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() / ("rg-remoteconfig-" + std::to_string(::getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_);
    }
    void TearDown() override { fs::remove_all(root_); }

    std::string Write(const std::string& name, const std::string& text) {
        const fs::path path = root_ / name;
        std::ofstream(path) << text;
        return path.string();
    }

    // A few seconds of the game in a fresh data folder: long enough for the start-up fetch.
    testing::ChildOutcome Start(const std::string& folder, const std::string& args) {
        const fs::path data = root_ / folder;
        fs::create_directories(data);
        return RunRailguard(RG_ASSET_DIR, "--headless --seconds 4 --data-dir '" + data.string() + "' " + args);
    }

    std::string Read(const std::string& folder, const std::string& file) {
        std::ifstream in(root_ / folder / file);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    fs::path root_;
};

constexpr const char* kServesSeventySeven =
    R"({"server": {"fetch": "success", "latency": 0.1, "values": {"TimeBetween2Inter": 77}}})";

TEST_F(AppRemoteConfig, TheGivenFileIsServedAndItsValuesSavedAtQuit) {
    if (!platform::Network::IsReachable()) GTEST_SKIP() << "no network here: every fetch fails, as on a phone";
    const std::string file = Write("server.json", kServesSeventySeven);
    auto run = Start("online", "--remote-config '" + file + "'");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::string log = Read("online", "railguard.log");
    EXPECT_NE(log.find("Fetch completed successfully!"), std::string::npos) << log;
    const nlohmann::json saved = nlohmann::json::parse(Read("online", "prefs.json"), nullptr, false);
    ASSERT_TRUE(saved.is_object()) << Read("online", "prefs.json");
    EXPECT_EQ(saved.value("TimeBetween2Inter", 0), 77);
    // The analytics service is the file in the data folder.
    EXPECT_NE(Read("online", "analytics.jsonl").find("\"event\": \"LOADING_START\""), std::string::npos);
}

TEST_F(AppRemoteConfig, OfflineTheFetchFailsAndTheGamePlaysOn) {
    const std::string file = Write("server.json", kServesSeventySeven);
    auto run = Start("offline", "--offline --remote-config '" + file + "'");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::string log = Read("offline", "railguard.log");
    EXPECT_NE(log.find("Fetch encountered an error."), std::string::npos) << log;
    EXPECT_EQ(log.find("Fetch completed successfully!"), std::string::npos) << log;
    // Nothing fetched, nothing saved: the next start reads the defaults again.
    const nlohmann::json saved = nlohmann::json::parse(Read("offline", "prefs.json"), nullptr, false);
    EXPECT_FALSE(saved.is_object() && saved.contains("TimeBetween2Inter")) << saved.dump();
    // The first load ran to its end regardless.
    EXPECT_NE(Read("offline", "analytics.jsonl").find("\"event\": \"LOADING_END\""), std::string::npos);
}

TEST_F(AppRemoteConfig, ABrokenOrMissingFileIsNamedAtStartAndByTheCheck) {
    const std::string broken = Write("broken.json", R"({"server": {"fetch": "sometimes"}})");
    const std::string missing = (root_ / "nowhere.json").string();
    for (const std::string& file : {broken, missing}) {
        SCOPED_TRACE(file);
        auto check = RunRailguard(RG_ASSET_DIR, "--check-data --remote-config '" + file + "'");
        EXPECT_EQ(check.exitCode, 1) << check.output;
        EXPECT_NE(check.output.find(file), std::string::npos) << check.output;
        // The shipped data is still checked alongside.
        EXPECT_NE(check.output.find("remote settings OK"), std::string::npos) << check.output;

        auto start = Start("refused", "--remote-config '" + file + "'");
        EXPECT_EQ(start.exitCode, 1) << start.output;
        EXPECT_NE(start.output.find(file), std::string::npos) << start.output;
    }
    auto check = RunRailguard(RG_ASSET_DIR, "--check-data --remote-config '" + broken + "'");
    EXPECT_NE(check.output.find("sometimes"), std::string::npos) << check.output;

    auto good = RunRailguard(RG_ASSET_DIR,
                             "--check-data --remote-config '" + Write("good.json", kServesSeventySeven) + "'");
    EXPECT_EQ(good.exitCode, 0) << good.output;
    EXPECT_NE(good.output.find("remote configuration server OK"), std::string::npos) << good.output;
}

}  // namespace
}  // namespace rg::app
