// An installed binary finds its assets from where it lies: <prefix>/bin/railguard reads
// <prefix>/share/railguard, whatever the prefix and the working directory.

#include "platform/Paths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace rg::platform {
namespace {

namespace fs = std::filesystem;

TEST(InstalledAssetDir, IsShareRailguardBesideBinOnlyWhenItHoldsTheData) {
    const fs::path root = fs::path(::testing::TempDir()) / ("railguard-paths-" + std::to_string(::getpid()));
    fs::remove_all(root);
    const fs::path prefix = root / "opt" / "games";
    fs::create_directories(prefix / "bin");
    fs::create_directories(prefix / "share" / "railguard" / "data");
    const std::string binary = (prefix / "bin" / "railguard").string();

    EXPECT_EQ(InstalledAssetDir(binary), "") << "no levels.json yet: a build tree, not an install";
    std::ofstream(prefix / "share" / "railguard" / "data" / "levels.json") << "{}";
    EXPECT_EQ(InstalledAssetDir(binary), (prefix / "share" / "railguard").string());
    // A path with dots in it still names the same place.
    EXPECT_EQ(InstalledAssetDir((prefix / "bin" / "." / "railguard").string()), (prefix / "share" / "railguard").string());
    EXPECT_EQ(InstalledAssetDir("railguard"), "");
    EXPECT_EQ(InstalledAssetDir((root / "elsewhere" / "railguard").string()), "");
    fs::remove_all(root);
}

}  // namespace
}  // namespace rg::platform
