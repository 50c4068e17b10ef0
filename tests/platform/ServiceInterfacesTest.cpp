// The service interfaces have no implementation yet; this builds every header and checks the
// small value types that come with them.
#include "platform/services/AdMediationClient.h"
#include "platform/services/AnalyticsClient.h"
#include "platform/services/AppOpenAdClient.h"
#include "platform/services/AttributionClient.h"
#include "platform/services/RemoteConfigClient.h"

#include <gtest/gtest.h>

namespace rg::platform {
namespace {

TEST(RemoteConfigValue, ReadsTextAsNumbersAndFlags) {
    // A row holds a text and its three independent readings, nullopt meaning that the reading is
    // refused. A number has to use up the text apart from surrounding spaces: " 7 " gives 7,
    // "12abc" gives nothing. Of the plain numbers here just 1 and 0 double as flags, and the
    // twenty nines overflow long long but still round to 1e20 as a double.
    struct Case {
        const char* text;
        std::optional<long long> whole;
        std::optional<double> real;
        std::optional<bool> flag;
    } cases[] = {
        {"30", 30, 30.0, std::nullopt},
        {" 7 ", 7, 7.0, std::nullopt},
        {"-2", -2, -2.0, std::nullopt},
        {"+4", 4, 4.0, std::nullopt},
        {"1", 1, 1.0, true},
        {"0", 0, 0.0, false},
        {"2.5", std::nullopt, 2.5, std::nullopt},
        {"12abc", std::nullopt, std::nullopt, std::nullopt},
        {"", std::nullopt, std::nullopt, false},
        {"TRUE", std::nullopt, std::nullopt, true},
        {"off", std::nullopt, std::nullopt, false},
        {"99999999999999999999", std::nullopt, 1e20, std::nullopt},
    };
    for (const Case& c : cases) {
        ConfigValue value(c.text, ConfigValueSource::Remote);
        // Comparing optionals checks refusals as well as values; the streamed text tells which row
        // failed, since the loop shares these lines.
        EXPECT_EQ(value.AsLong(), c.whole) << '"' << c.text << '"';
        EXPECT_EQ(value.AsDouble(), c.real) << '"' << c.text << '"';
        EXPECT_EQ(value.AsBool(), c.flag) << '"' << c.text << '"';
        EXPECT_EQ(value.AsText(), c.text);
    }
    EXPECT_EQ(ConfigValue().Source(), ConfigValueSource::Static);
}

TEST(AnalyticsDependencies, StatusesHaveNames) {
    EXPECT_EQ(DependencyStatusName(DependencyStatus::Available), "Available");
    EXPECT_EQ(DependencyStatusName(DependencyStatus::UnavailableMissing), "UnavailableMissing");
}

TEST(AdDescriptions, NameWhatTheTraceLineNeeds) {
    // The fields are filled by position, the last being the revenue, which must appear in the
    // description with its four decimals intact.
    ImpressionData impression{"house", "rewarded_video", "Default", "Revive", "VN", "exact", 0.0125};
    EXPECT_NE(impression.Description().find("revenue: 0.0125"), std::string::npos);
    const AdError error{509, "no fill"};
    EXPECT_NE(error.Description().find("509"), std::string::npos);
}

}  // namespace
}  // namespace rg::platform
