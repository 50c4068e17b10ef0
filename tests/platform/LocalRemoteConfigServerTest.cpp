// The local remote configuration server: the outcome the file selects, answers after its
// latency through the main-thread queue, values by key from the server or the defaults,
// throttling, no network, and a bad file named in the check and failing the fetch.
#include "platform/services/LocalRemoteConfigServer.h"

#include "platform/Log.h"
#include "platform/Paths.h"
#include "platform/SceneTestSupport.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace rg::platform {
namespace {

using namespace std::chrono_literals;
using testing::kFrame;

// A fixed start time, so that fetch and throttle end times can be compared exactly.
const auto kNow = std::chrono::system_clock::time_point(std::chrono::seconds(1'800'000'000));

// Owns a temporary folder of its own for one configuration file. The file does not exist until
// Write is called, and the path stays the same afterwards, so a test can rewrite the file under a
// running server.
class ServerFile {
public:
    ServerFile() {
        // mkdtemp replaces the six X in place, so it needs a writable string, which then holds the
        // real folder name.
        std::string pattern = (std::filesystem::temp_directory_path() / "rg-remote-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "mkdtemp failed";
        folder_ = pattern;
    }
    ~ServerFile() {
        // The overload that takes an error code does not throw on a file system error, which
        // matters in a destructor.
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }
    std::string Path() const { return folder_ + "/remote_config.json"; }
    // Opening the stream truncates, so each call replaces the whole content. The temporary stream
    // closes at the end of the statement, so the text is written before a server reads it.
    void Write(const std::string& text) const { std::ofstream(Path()) << text; }

private:
    std::string folder_;
};

class LocalRemoteConfigServerTest : public ::testing::Test {
protected:
    // The clock reads the fixture's now at each call, so a test moves the server's time by
    // changing that member. The online flag is captured by value because the parameter is gone
    // once the function returns.
    LocalRemoteConfigServer MakeServer(bool online = true) {
        return LocalRemoteConfigServer(queue, file.Path(),
                                       {.clock = [this] { return now; }, .reachable = [online] { return online; }});
    }
    // Fetches and steps frames until the answer comes; nullopt when it never does.
    std::optional<TaskOutcome> FetchAndWait(LocalRemoteConfigServer& server, double seconds = 1.0) {
        std::optional<TaskOutcome> outcome;
        server.Fetch(0s, [&](TaskOutcome o) { outcome = o; });
        // Steps one frame at a time and stops at the first one that has brought an answer. The
        // limit is counted in simulated seconds, not in waiting time.
        for (int i = 0; i < static_cast<int>(seconds / kFrame) && !outcome; ++i) scene.Frame(kFrame);
        return outcome;
    }

    ServerFile file;
    // The queue is built from the scene, so the scene must be declared before it. Members are
    // destroyed in reverse order, so the scene also outlives the queue.
    Scene scene;
    MainThreadQueue queue{scene};
    std::chrono::system_clock::time_point now = kNow;
};

TEST_F(LocalRemoteConfigServerTest, TheFileSelectsTheOutcomeOfEachFetch) {
    // One value of server.fetch, and what the callback and Info must then report.
    struct Case {
        const char* fetch;
        TaskOutcome outcome;
        LastFetchStatus status;
        FetchFailureReason reason;
    };
    // The callback's outcome and the stored status are separate answers: "pending" completes the
    // task but leaves the status Pending, and "canceled" cancels the task but is stored as a
    // Failure with reason Other.
    const Case cases[] = {
        {"success", TaskOutcome::Completed, LastFetchStatus::Success, FetchFailureReason::None},
        {"failure", TaskOutcome::Faulted, LastFetchStatus::Failure, FetchFailureReason::Error},
        {"throttled", TaskOutcome::Faulted, LastFetchStatus::Failure, FetchFailureReason::Throttled},
        {"pending", TaskOutcome::Completed, LastFetchStatus::Pending, FetchFailureReason::None},
        {"canceled", TaskOutcome::Canceled, LastFetchStatus::Failure, FetchFailureReason::Other},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fetch);
        // The raw text pieces close around the outcome name. The throttle time is written in each
        // case, though its end time is checked for "throttled" alone.
        file.Write(std::string(R"({"server": {"fetch": ")") + c.fetch + R"(", "throttleSeconds": 90}})");
        LocalRemoteConfigServer server = MakeServer();
        EXPECT_EQ(FetchAndWait(server), c.outcome);
        EXPECT_EQ(server.Info().lastFetchStatus, c.status);
        EXPECT_EQ(server.Info().failureReason, c.reason);
        if (c.reason == FetchFailureReason::Throttled) {
            // The clock does not move in this test, so the end is exactly the start time plus the
            // 90 seconds from the file.
            EXPECT_EQ(server.Info().throttledEndTime, kNow + 90s);
        }
        if (c.status == LastFetchStatus::Success) {
            EXPECT_EQ(server.Info().fetchTime, kNow);
        }
    }
}

TEST_F(LocalRemoteConfigServerTest, AFetchAnswersAfterItsLatencyOnTheRealTimeClock) {
    file.Write(R"({"server": {"fetch": "success", "latency": 0.5}})");
    LocalRemoteConfigServer server = MakeServer();
    std::optional<TaskOutcome> outcome;
    server.Fetch(0s, [&](TaskOutcome o) { outcome = o; });
    // 0.45 s is short of the 0.5 s latency and the next step brings the total to 0.55 s, so
    // neither check depends on the exact frame of the answer.
    testing::StepSeconds(scene, 0.45);
    EXPECT_FALSE(outcome);
    testing::StepSeconds(scene, 0.1);
    EXPECT_EQ(outcome, TaskOutcome::Completed);
}

TEST_F(LocalRemoteConfigServerTest, ValuesComeFromTheServerOnceActivatedElseFromTheDefaults) {
    file.Write(R"({"infos": [], "server": {"fetch": "success",
        "values": {"TimeBetween2Inter": 30, "Ratio": 0.5, "Name": "on \"air\"", "Flag": true}}})");
    LocalRemoteConfigServer server = MakeServer();
    // The first key is also in the file, with 30, and the second is not, so one shows the override
    // and the other the fallback.
    server.SetDefaults({{"TimeBetween2Inter", 45LL}, {"LevelStartShowInter", 3LL}}, {});
    ASSERT_EQ(FetchAndWait(server), TaskOutcome::Completed);
    EXPECT_EQ(server.GetValue("TimeBetween2Inter").AsText(), "45") << "fetched values wait for activation";

    // Starts empty, so a callback that never ran differs from one that reported false.
    std::optional<bool> activated;
    server.Activate([&](TaskOutcome, bool a) { activated = a; });
    // The answer to Activate comes through the queue as well, so it needs a frame.
    scene.Frame(kFrame);
    EXPECT_EQ(activated, true);
    EXPECT_EQ(server.GetValue("TimeBetween2Inter").AsLong(), 30);
    EXPECT_EQ(server.GetValue("TimeBetween2Inter").Source(), ConfigValueSource::Remote);
    EXPECT_EQ(server.GetValue("Ratio").AsDouble(), 0.5);
    EXPECT_EQ(server.GetValue("Name").AsText(), "on \"air\"");
    EXPECT_EQ(server.GetValue("Flag").AsBool(), true);
    EXPECT_EQ(server.GetValue("LevelStartShowInter").AsText(), "3");
    EXPECT_EQ(server.GetValue("LevelStartShowInter").Source(), ConfigValueSource::Default);
    // A key that neither the server nor the defaults know still gives a value, marked Static.
    EXPECT_EQ(server.GetValue("Unknown").Source(), ConfigValueSource::Static);

    server.Activate([&](TaskOutcome, bool a) { activated = a; });
    scene.Frame(kFrame);
    // The variable still held true from the first activation, so false proves that the second
    // callback ran.
    EXPECT_EQ(activated, false) << "nothing new since the last activation";
}

TEST_F(LocalRemoteConfigServerTest, AFileWithoutAServerObjectServesTheDefaults) {
    // Valid JSON with no server object is no mistake: the fetch completes and activation leaves
    // the defaults in place.
    file.Write(R"({"infos": []})");
    LocalRemoteConfigServer server = MakeServer();
    server.SetDefaults({{"TimeBetween2Inter", 45LL}}, {});
    ASSERT_EQ(FetchAndWait(server), TaskOutcome::Completed);
    server.Activate({});
    scene.Frame(kFrame);
    EXPECT_EQ(server.Info().lastFetchStatus, LastFetchStatus::Success);
    EXPECT_EQ(server.GetValue("TimeBetween2Inter").AsText(), "45");
}

TEST_F(LocalRemoteConfigServerTest, AThrottledAppIsRefusedUntilTheEndTimeWithoutAskingAgain) {
    file.Write(R"({"server": {"fetch": "throttled", "throttleSeconds": 60}})");
    LocalRemoteConfigServer server = MakeServer();
    ASSERT_EQ(FetchAndWait(server), TaskOutcome::Faulted);
    // From here the file would answer with success, so the refusal at 30 s can only come from the
    // throttle the server remembers.
    file.Write(R"({"server": {"fetch": "success"}})");
    now += 30s;
    EXPECT_EQ(FetchAndWait(server), TaskOutcome::Faulted);
    EXPECT_EQ(server.Info().failureReason, FetchFailureReason::Throttled);
    // 30 s and 31 s make 61 s, just past the 60 s throttle, and the new file content is now used.
    now += 31s;
    EXPECT_EQ(FetchAndWait(server), TaskOutcome::Completed);
}

TEST_F(LocalRemoteConfigServerTest, WithoutNetworkAFetchFailsWithAnError) {
    file.Write(R"({"server": {"fetch": "success"}})");
    // The file promises success, so the failure comes from the reachability check alone.
    LocalRemoteConfigServer server = MakeServer(false);
    EXPECT_EQ(FetchAndWait(server), TaskOutcome::Faulted);
    EXPECT_EQ(server.Info().lastFetchStatus, LastFetchStatus::Failure);
    EXPECT_EQ(server.Info().failureReason, FetchFailureReason::Error);
}

// Puts each bad file through both paths: CheckFile, which returns the mistakes as text, and a
// fetch, which must fail with Error and log them.
TEST_F(LocalRemoteConfigServerTest, ABadFileIsNamedInTheCheckAndFailsTheFetch) {
    struct Case {
        const char* name;
        const char* text;
        const char* expected;
    };
    // The expected text is a fragment of the joined errors. A syntax mistake is located by line,
    // as in ":1:" for the trailing comma, the others by the path of the field, such as
    // server.latency.
    const Case cases[] = {
        {"syntax", R"({"server": {"fetch": "success",}})", "remote_config.json:1:"},
        {"outcome", R"({"server": {"fetch": "sucess"}})",
         "remote_config.json: server.fetch: unknown outcome \"sucess\" (success, failure, throttled, pending, "
         "canceled)"},
        {"field", R"({"server": {"fetch": "success", "latancy": 1}})", "server.latancy"},
        {"value", R"({"server": {"values": {"TimeBetween2Inter": [1]}}})",
         "remote_config.json: server.values.TimeBetween2Inter: expected a number, a text or a flag"},
        {"latency", R"({"server": {"latency": -1}})", "server.latency"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        file.Write(c.text);
        const DataErrors errors = LocalRemoteConfigServer::CheckFile(file.Path());
        ASSERT_FALSE(errors.empty());
        std::string all;
        for (const std::string& error : errors) all += error + "\n";
        EXPECT_NE(all.find(c.expected), std::string::npos) << all;

        // Made anew for each case and before the server, so a message from an earlier case cannot
        // satisfy the check below.
        ScopedLogCapture log;
        LocalRemoteConfigServer server = MakeServer();
        EXPECT_EQ(FetchAndWait(server), TaskOutcome::Faulted);
        EXPECT_EQ(server.Info().failureReason, FetchFailureReason::Error);
        EXPECT_TRUE(log->Contains("Remote config server: ")) << "the mistake is in the log";
    }
    // A missing file is reported as an error, not taken as an empty configuration.
    EXPECT_FALSE(LocalRemoteConfigServer::CheckFile("/nonexistent/remote_config.json").empty());
}

// CheckFile is static, so this needs neither scene nor queue. Each mistake in the shipped file
// becomes a test failure of its own.
TEST(LocalRemoteConfigServerShipped, TheShippedFileIsAGoodServer) {
    const std::string shipped = AssetDir() + "/data/remote_config.json";
    for (const std::string& error : LocalRemoteConfigServer::CheckFile(shipped)) ADD_FAILURE() << error;
}

}  // namespace
}  // namespace rg::platform
