// ad_network.json: the shipped file, and every mistake reported with the field it is in.

#include "platform/Paths.h"
#include "platform/services/AdNetworkSettings.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace rg::platform {
namespace {

// Only the interstitial is described under formats. The other formats are left out on purpose, so
// that their defaults can be checked.
constexpr const char* kGood = R"({
  "sdkKey": "k-123",
  "adUnits": {"banner": "b", "interstitial": "i", "rewarded": "r", "appOpen": "o"},
  "formats": {"interstitial": {"fillRate": 0.5, "loadSeconds": 2, "failure": "show", "countdownSeconds": 6,
                               "revenue": 0.0061}}
})";

TEST(HouseAdSettings, TheShippedFileIsGood) {
    std::ostringstream out;
    // Zero means no problems. The report is printed on failure, so a broken data file names its
    // own mistakes.
    EXPECT_EQ(AdNetworkSettings::CheckFile(DataFile(AdNetworkSettings::kDataFileName), out), 0) << out.str();
    DataErrors errors;
    auto settings = AdNetworkSettings::Load(DataFile(AdNetworkSettings::kDataFileName), errors);
    // Must be an ASSERT, as the lines below read through the result.
    ASSERT_TRUE(settings);
    EXPECT_FALSE(settings->sdkKey.empty());
    EXPECT_FALSE(settings->openAdUnitId.empty());
}

TEST(HouseAdSettings, ReadsEveryFormatAndKeepsDefaultsForWhatIsLeftOut) {
    DataErrors errors;
    // The second argument is only the name put in front of messages. The text is parsed from
    // memory and no file is opened.
    auto s = AdNetworkSettings::Parse(kGood, "ad_network.json", errors);
    // The list may be empty even when parsing failed, and front() on an empty list is undefined,
    // hence the check.
    ASSERT_TRUE(s) << (errors.empty() ? "" : errors.front());
    EXPECT_EQ(s->sdkKey, "k-123");
    EXPECT_EQ(s->openAdUnitId, "o");
    EXPECT_FLOAT_EQ(s->interstitial.fillRate, 0.5f);
    EXPECT_EQ(s->interstitial.failure, AdFailure::Show);
    EXPECT_FLOAT_EQ(s->interstitial.countdownSeconds, 6);
    // Compared exactly on purpose: 0.0061 passed through a float would come back as a slightly
    // different double. The float fields above allow for rounding.
    EXPECT_EQ(s->interstitial.revenue, 0.0061) << "kept in double precision for the revenue records";
    EXPECT_EQ(s->rewarded.failure, AdFailure::None);
    // Compared with a default-constructed object rather than a fixed text, so a changed default
    // needs no change here.
    EXPECT_EQ(s->mediationRevenueSource, AdNetworkSettings{}.mediationRevenueSource);
}

TEST(HouseAdSettings, EachMistakeNamesItsField) {
    struct Case {
        const char* text;
        const char* expected;
    };
    // Each text has a single mistake, so the first error has to be the one named. The last is
    // broken JSON and is reported by line and column: in its third line the stray comma after the
    // brace is the 15th character, hence 3:15.
    const Case cases[] = {
        {R"({"adUnits": {"banner": "b", "interstitial": "i", "rewarded": "r", "appOpen": "o"}})",
         "ad_network.json: sdkKey: missing"},
        {R"({"sdkKey": "", "adUnits": {"banner": "b", "interstitial": "i", "rewarded": "r", "appOpen": "o"}})",
         "ad_network.json: sdkKey: must not be empty"},
        {R"({"sdkKey": "k", "adUnits": {"banner": "b", "interstitial": "i", "rewarded": "r"}})",
         "ad_network.json: adUnits.appOpen: missing"},
        {R"({"sdkKey": "k", "adUnits": {"banner": 5, "interstitial": "i", "rewarded": "r", "appOpen": "o"}})",
         "ad_network.json: adUnits.banner: expected a text"},
        {R"({"sdkKey": "k", "adUnits": {"banner": "b", "interstitial": "i", "rewarded": "r", "appOpen": "o"},
            "formats": {"rewarded": {"fillRate": 1.5}}})",
         "ad_network.json: formats.rewarded.fillRate: 1.5 is outside 0 to 1"},
        {R"({"sdkKey": "k", "adUnits": {"banner": "b", "interstitial": "i", "rewarded": "r", "appOpen": "o"},
            "formats": {"appOpen": {"failure": "sometimes"}}})",
         "ad_network.json: formats.appOpen.failure: unknown failure \"sometimes\" (none, load, show)"},
        {R"({"sdkKey": "k", "adUnits": {"banner": "b", "interstitial": "i", "rewarded": "r", "appOpen": "o"},
            "formats": {"banner": {"countdownSeconds": 3}}})",
         "ad_network.json: formats.banner.countdownSeconds: a banner has no countdown"},
        {R"({"sdkKey": "k", "adUnits": {"banner": "b", "interstitial": "i", "rewarded": "r", "appOpen": "o"},
            "formats": {"rewarded": {"revenue": "a lot"}}})",
         "ad_network.json: formats.rewarded.revenue: expected an amount from 0 to 100, got \"a lot\""},
        {R"({"sdkKey": "k", "adUnits": {"banner": "b", "interstitial": "i", "rewarded": "r", "appOpen": "o"},
            "formats": {"video": {}}})",
         "ad_network.json: formats.video: unknown field"},
        {R"({"sdkKey": "k", "adUnits": {"banner": "b", "interstitial": "i", "rewarded": "r", "appOpen": "o"},
            "appOpenCurrency": "Euro"})",
         "ad_network.json: appOpenCurrency: \"Euro\" is not a three-letter currency code"},
        {"{\n  \"sdkKey\": \"k\",\n  \"adUnits\": {,\n}", "ad_network.json:3:15: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        DataErrors errors;
        // A mistake in any field refuses the whole text, even in an optional one such as a fill
        // rate. There are no partly filled settings.
        EXPECT_FALSE(AdNetworkSettings::Parse(c.text, "ad_network.json", errors));
        // Guards front() below.
        ASSERT_FALSE(errors.empty());
        // Searching backwards from position 0 can only match at the very start, so this tests for
        // a prefix. The message may go on after it, as the syntax error does with the parser's own
        // words.
        EXPECT_EQ(errors.front().rfind(c.expected, 0), 0u) << errors.front();
    }
}

TEST(HouseAdSettings, TheCheckListsEveryProblemAndNoKey) {
    const std::string path = ::testing::TempDir() + "/bad_ad_network.json";
    {
        // The stream lives in its own block so that it is closed, and the text written out, before
        // the check reads the file.
        std::ofstream out(path);
        // Two separate mistakes, an empty ad unit and a fractional seed, next to a key that is
        // itself valid.
        out << R"({"sdkKey": "secret-key", "adUnits": {"banner": "b", "interstitial": "", "rewarded": "r",
                   "appOpen": "o"}, "seed": 1.5})";
    }
    std::ostringstream out;
    // The result is a pass or fail code, not a count: two problems still give 1.
    EXPECT_EQ(AdNetworkSettings::CheckFile(path, out), 1);
    EXPECT_NE(out.str().find("adUnits.interstitial: must not be empty"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("seed: must be a whole number"), std::string::npos) << out.str();
    // Both mistakes are found in one pass, so the check does not stop at the first.
    EXPECT_NE(out.str().find("2 ad network problems found"), std::string::npos) << out.str();
    // The report may end up in build output, so the key must not be quoted in it.
    EXPECT_EQ(out.str().find("secret-key"), std::string::npos);
}

}  // namespace
}  // namespace rg::platform
