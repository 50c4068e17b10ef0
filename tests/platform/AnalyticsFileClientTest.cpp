// The local analytics service: one valid JSON line per event in the order given, escaped texts,
// parameters in their order and types, UTC times, the test-traffic mark, appending across runs,
// and the start-up check answering through the main-thread queue.
#include "platform/services/AnalyticsFileClient.h"

#include "platform/Log.h"
#include "platform/SceneTestSupport.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace rg::platform {
namespace {

using namespace std::chrono_literals;
using nlohmann::ordered_json;

// 2027-01-15T08:00:00.250Z
const auto kTime = std::chrono::system_clock::time_point(1'800'000'000s + 250ms);

// Each test works in its own temporary folder, so no lines carry over between tests. The scene is
// declared before the queue because the queue is built on it.
class AnalyticsFileClientTest : public ::testing::Test {
protected:
    AnalyticsFileClientTest() {
        // `mkdtemp` overwrites the six X characters in place with a unique ending, so it needs a
        // writable string, which then holds the folder's real path.
        std::string pattern = (std::filesystem::temp_directory_path() / "rg-analytics-XXXXXX").string();
        // A fatal assertion returns from its function and cannot be used in a constructor, so the
        // failure is recorded this way.
        if (::mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "mkdtemp failed";
        folder = pattern;
    }
    ~AnalyticsFileClientTest() override {
        std::error_code ec;
        // This overload reports a file system error in `ec` instead of throwing it out of the
        // destructor.
        std::filesystem::remove_all(folder, ec);
    }
    std::string Path() const { return folder + "/" + AnalyticsFileClient::kFileName; }
    // Each client made here shares the path and a fixed clock, so the times in the file can be
    // compared as exact text.
    AnalyticsFileClient MakeClient() { return AnalyticsFileClient(queue, Path(), [] { return kTime; }); }
    // Every line, each parsed; a line that is not JSON fails the test.
    std::vector<ordered_json> Lines() const {
        std::vector<ordered_json> lines;
        // A file that does not exist gives an empty list, which the size checks in the tests then
        // catch.
        std::ifstream in(Path());
        for (std::string line; std::getline(in, line);) {
            try {
                lines.push_back(ordered_json::parse(line));
            } catch (const std::exception& error) {
                ADD_FAILURE() << "not JSON: " << line << " (" << error.what() << ")";
            }
        }
        return lines;
    }

    std::string folder;
    Scene scene;
    MainThreadQueue queue{scene};
};

TEST_F(AnalyticsFileClientTest, EachEventIsOneJsonLineWithItsParametersInOrder) {
    AnalyticsFileClient client = MakeClient();
    client.LogEvent("LEVEL_PLAY_100_001", {});
    client.LogEvent("ad_impression", {{"ad_platform", std::string("house")},
                                      {"value", 0.0125},
                                      {"count", 3LL},
                                      {"currency", std::string("USD")}});

    // The client is still alive here, so each event must have reached the file by the time
    // `LogEvent` returns.
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 2u);
    // Comparing the whole text fixes the order of the keys and shows that an event without
    // parameters still has an empty object.
    EXPECT_EQ(lines[0].dump(), R"({"event":"LEVEL_PLAY_100_001","params":{},"time":"2027-01-15T08:00:00.250Z"})");
    const ordered_json& params = lines[1]["params"];
    std::vector<std::string> names;
    for (const auto& item : params.items()) names.push_back(item.key());
    EXPECT_EQ(names, (std::vector<std::string>{"ad_platform", "value", "count", "currency"}));
    // The number types must survive: 0.0125 comes back as a float and 3 as an integer, not as 3.0.
    EXPECT_TRUE(params["value"].is_number_float());
    EXPECT_DOUBLE_EQ(params["value"].get<double>(), 0.0125);
    EXPECT_TRUE(params["count"].is_number_integer());
    EXPECT_EQ(params["currency"], "USD");
}

TEST_F(AnalyticsFileClientTest, TextsAreEscapedSoEveryLineStaysValidJson) {
    // The text with a zero byte gives its length, 12, or it would end at that byte. In the last
    // one, C3 opens a two-byte character but the bracket cannot continue it.
    const std::vector<std::string> names = {
        "quote \" and backslash \\", "line\nbreak\tand tab", std::string("nul \0 inside", 12), "Trạm \xE4\xB8\xAD",
        "bad utf8 \xC3(",
    };
    AnalyticsFileClient client = MakeClient();
    // The same text serves as event name, parameter name and value, so all three places are tested
    // for escaping.
    for (const std::string& name : names) client.LogEvent(name, {{name, name}});

    const auto lines = Lines();
    ASSERT_EQ(lines.size(), names.size()) << "a line break inside a name must not split the line";
    // Stops before the last name, which does not come back unchanged and has its own check below.
    for (std::size_t i = 0; i + 1 < names.size(); ++i) {
        EXPECT_EQ(lines[i]["event"], names[i]);
        EXPECT_EQ(lines[i]["params"][names[i]], names[i]);
    }
    EXPECT_EQ(lines.back()["event"], "bad utf8 \xEF\xBF\xBD(") << "invalid UTF-8 is replaced, not dropped";
}

TEST_F(AnalyticsFileClientTest, LinesAppendAcrossRunsAndTestTrafficIsMarked) {
    // This client is gone at the end of the statement, so the second one finds an existing file
    // and must add to it.
    MakeClient().LogEvent("LOADING_START", {});
    AnalyticsFileClient second = MakeClient();
    second.SetTestMode(true);
    second.LogEvent("LOADING_END", {});

    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["event"], "LOADING_START");
    // An ordinary event has no mark at all, rather than one set to false.
    EXPECT_FALSE(lines[0].contains("test"));
    EXPECT_EQ(lines[1]["event"], "LOADING_END");
    EXPECT_EQ(lines[1]["test"], true);
}

TEST_F(AnalyticsFileClientTest, TheStartUpCheckAnswersOnALaterFrame) {
    AnalyticsFileClient client = MakeClient();
    std::optional<DependencyStatus> status;
    client.CheckAndFixDependencies([&](DependencyStatus s) { status = s; });
    // The answer must wait for the queue, which runs with the scene's next frame, and not arrive
    // inside the call.
    EXPECT_FALSE(status);
    scene.Frame(testing::kFrame);
    EXPECT_EQ(status, DependencyStatus::Available);

    ScopedLogCapture log;
    // The folder `missing` is not there, so the file cannot be opened. `status` still holds
    // Available from above, so the new value proves that this check answered as well.
    AnalyticsFileClient nowhere(queue, folder + "/missing/analytics.jsonl");
    nowhere.CheckAndFixDependencies([&](DependencyStatus s) { status = s; });
    nowhere.LogEvent("LOADING_START", {});
    scene.Frame(testing::kFrame);
    EXPECT_EQ(status, DependencyStatus::UnavailableOther);
    EXPECT_EQ(log->Lines().size(), 1u) << "one warning, not one per event";
    EXPECT_TRUE(log->Contains("missing/analytics.jsonl"));
}

TEST(AnalyticsFileClientTime, IsUtcWithMilliseconds) {
    EXPECT_EQ(AnalyticsFileClient::IsoTime(std::chrono::system_clock::time_point(0s)), "1970-01-01T00:00:00.000Z");
    EXPECT_EQ(AnalyticsFileClient::IsoTime(kTime), "2027-01-15T08:00:00.250Z");
    // One millisecond before the epoch must round down to the previous second, giving 59.999;
    // cutting towards zero would give second 0 with a negative rest.
    EXPECT_EQ(AnalyticsFileClient::IsoTime(std::chrono::system_clock::time_point(-1ms)), "1969-12-31T23:59:59.999Z");
}

}  // namespace
}  // namespace rg::platform
