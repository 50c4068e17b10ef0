// attribution.jsonl: one JSON line per revenue record, appended; a folder that cannot be
// written is reported once.

#include "platform/Log.h"
#include "platform/services/AttributionFile.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace rg::platform {
namespace {

// A file that cannot be opened gives an empty list, and a line that is not valid JSON makes parse
// throw, so a half-written or blank line fails the test too.
std::vector<nlohmann::json> ReadLines(const std::string& path) {
    std::ifstream in(path);
    std::vector<nlohmann::json> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

TEST(AttributionFile, AppendsOneStampedLinePerRecord) {
    const std::string dir = ::testing::TempDir() + "/attribution_append";
    // The records are appended, so lines left in the folder by an earlier run would break the
    // count of two below.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    // 2026-12-23 10:15:02.250 UTC
    const auto stamp = std::chrono::system_clock::time_point(std::chrono::milliseconds(1798020902250LL));
    {
        // The inner scope destroys this writer before the second one opens the same folder, as if
        // the program had been started twice. The fixed clock makes the time stamp predictable.
        AttributionFile file(dir, [&] { return stamp; });
        file.TrackAdRevenue({.source = "house_mediation", .revenue = 0.006, .currency = "USD", .adNetwork = "HouseAds",
                             .adUnit = "interstitial", .placement = "NextStation"});
    }
    AttributionFile again(dir, [&] { return stamp; });
    AdRevenue paid;
    paid.source = "house_app_open";
    paid.revenue = 0.0125;
    paid.currency = "EUR";
    again.TrackAdRevenue(paid);

    const auto lines = ReadLines(again.Path());
    ASSERT_EQ(lines.size(), 2u) << "a second run appends";
    EXPECT_EQ(lines[0]["source"], "house_mediation");
    EXPECT_DOUBLE_EQ(lines[0]["revenue"].get<double>(), 0.006);
    EXPECT_EQ(lines[0]["currency"], "USD");
    EXPECT_EQ(lines[0]["adUnit"], "interstitial");
    EXPECT_EQ(lines[0]["placement"], "NextStation");
    // The stamp is in UTC and keeps the milliseconds: the 250 at the end of the clock value
    // becomes .250.
    EXPECT_EQ(lines[0]["time"], "2026-12-23T10:15:02.250Z");
    EXPECT_EQ(lines[1]["currency"], "EUR");
}

TEST(AttributionFile, AFolderThatCannotBeWrittenIsReportedOnce) {
    ScopedLogCapture log;
    AttributionFile file("/nonexistent-folder/for/attribution");
    file.TrackAdRevenue(AdRevenue{});
    file.TrackAdRevenue(AdRevenue{});
    EXPECT_EQ(file.Written(), 0);
    int errors = 0;
    // Each comparison adds 0 or 1, so this counts the matching lines; two failed records must
    // still give one.
    for (const LogLine& line : log->Lines()) errors += line.text.find("Attribution: cannot write") != std::string::npos;
    EXPECT_EQ(errors, 1);
}

}  // namespace
}  // namespace rg::platform
