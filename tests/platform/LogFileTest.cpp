/*
 * Checks a file log sink against real files in a temporary directory: that it rotates by size, and
 * that trace lines are written only on request. Each test clears its directory, writes inside a
 * scope, then reads the files back.
 */
#include "platform/Log.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace rg::platform {
namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(FileLog, RotatesPastItsSizeAndKeepsOneOldFile) {
    // The process id keeps test runs going on at the same time out of each other's files.
    const fs::path dir = fs::temp_directory_path() / ("rg-log-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path path = dir / "railguard.log";
    {
        FileLogSink sink(path.string(), {.maxBytes = 1000});
        // The messages alone come to 1490 bytes, so the 1000-byte limit must be crossed.
        for (int i = 0; i < 200; ++i) sink.Write(LogLevel::Info, "line " + std::to_string(i));
    }
    // The extra 100 bytes leave room for a line that crosses the limit.
    EXPECT_LE(fs::file_size(path), 1100u);
    EXPECT_LE(fs::file_size(dir / "railguard.log.1"), 1100u);
    EXPECT_NE(Read(path).find("line 199"), std::string::npos);
    EXPECT_FALSE(fs::exists(dir / "railguard.log.2")) << "only one old file is kept";
    fs::remove_all(dir);
}

TEST(FileLog, TraceLinesOnlyWhenAskedFor) {
    const fs::path dir = fs::temp_directory_path() / ("rg-log-trace-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    for (bool traces : {false, true}) {
        const fs::path path = dir / (traces ? "verbose.log" : "quiet.log");
        {
            FileLogSink sink(path.string(), {.traces = traces});
            sink.Write(LogLevel::Trace, "Gun euler angles (0, 0, 1)");
            sink.Write(LogLevel::Info, "kept");
        }
        const std::string text = Read(path);
        // Comparing with the flag covers both passes: absent when false, present when true.
        EXPECT_EQ(text.find("Gun euler angles") != std::string::npos, traces) << text;
        EXPECT_NE(text.find("kept"), std::string::npos);
    }
    fs::remove_all(dir);
}

}  // namespace
}  // namespace rg::platform
