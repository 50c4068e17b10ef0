// `railguard --ad-network FILE` on the real binary: the shipped settings pass --check-data, and a
// broken or missing file is refused at start and by the check, naming the file and the field.

#include "RunRailguard.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace rg::app {
namespace {

namespace fs = std::filesystem;

using testing::RunRailguard;

TEST(AppAdNetwork, ABrokenOrMissingFileIsRefusedAtStartAndByTheCheck) {
    const fs::path root = fs::temp_directory_path() / ("rg-adnetwork-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root);
    const std::string broken = (root / "broken.json").string();
    std::ofstream(broken) << R"({"formats": {"rewarded": {"failure": "often"}}})";
    const std::string missing = (root / "nowhere.json").string();

    auto shipped = RunRailguard(RG_ASSET_DIR, "--check-data");
    EXPECT_EQ(shipped.exitCode, 0) << shipped.output;
    EXPECT_NE(shipped.output.find("ad_network.json: ad network OK"), std::string::npos) << shipped.output;

    for (const std::string& file : {broken, missing}) {
        SCOPED_TRACE(file);
        auto check = RunRailguard(RG_ASSET_DIR, "--check-data --ad-network '" + file + "'");
        EXPECT_EQ(check.exitCode, 1) << check.output;
        EXPECT_NE(check.output.find(file), std::string::npos) << check.output;

        auto start = RunRailguard(RG_ASSET_DIR, "--headless --seconds 1 --data-dir '" + (root / "data").string() +
                                                    "' --ad-network '" + file + "'");
        EXPECT_EQ(start.exitCode, 1) << start.output;
        EXPECT_NE(start.output.find(file), std::string::npos) << start.output;
    }
    // Every problem points at its place, a missing top-level field at the file's object, both
    // in the check and at start.
    for (const std::string& args :
         {std::string("--check-data"), "--headless --seconds 1 --data-dir '" + (root / "data").string() + "'"}) {
        SCOPED_TRACE(args);
        auto run = RunRailguard(RG_ASSET_DIR, args + " --ad-network '" + broken + "'");
        for (const std::string& line : {broken + ":1:38: formats.rewarded.failure: unknown failure \"often\"",
                                        broken + ":1:1: sdkKey: missing", broken + ":1:1: adUnits: missing"}) {
            EXPECT_NE(run.output.find(line), std::string::npos) << line << "\n" << run.output;
        }
    }

    auto empty = RunRailguard(RG_ASSET_DIR, "--ad-network ''");
    EXPECT_EQ(empty.exitCode, 2) << empty.output;
    EXPECT_NE(empty.output.find("--ad-network"), std::string::npos) << empty.output;
    fs::remove_all(root);
}

}  // namespace
}  // namespace rg::app
