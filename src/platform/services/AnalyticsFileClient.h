#pragma once
// The analytics service of this machine: every event is appended as one JSON line to a file
// (analytics.jsonl in the data folder), flushed at once so a crash loses nothing:
//
//   {"event": "LEVEL_PLAY_100_001", "params": {}, "time": "2026-12-23T10:36:59.120Z"}
//
// Parameters keep the order they were given in; the time is UTC with milliseconds. In test
// mode each line also carries "test": true, as the service marks test traffic. The start-up
// check answers through the main-thread queue: Available once the file is open for appending,
// otherwise UnavailableOther with a warning naming the file.

#include "platform/services/AnalyticsClient.h"
#include "platform/services/MainThreadQueue.h"

#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace rg::platform {

class AnalyticsFileClient final : public AnalyticsClient {
public:
    static constexpr const char* kFileName = "analytics.jsonl";
    using WallClock = std::function<std::chrono::system_clock::time_point()>;

    // `clock` stamps the lines; the system clock when empty.
    AnalyticsFileClient(MainThreadQueue& queue, std::string path, WallClock clock = {});

    const std::string& Path() const { return path_; }

    void CheckAndFixDependencies(std::function<void(DependencyStatus)> onDone) override;
    void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) override;
    void SetUserProperty(const std::string& name, const std::string& value) override;
    void SetTestMode(bool on) override { testMode_ = on; }

    const std::map<std::string, std::string>& UserProperties() const { return userProperties_; }

    // One event's line, without the line break.
    static std::string FormatLine(const std::string& name, const std::vector<AnalyticsParameter>& parameters,
                                  std::chrono::system_clock::time_point time, bool testMode);
    // "2026-12-23T10:36:59.120Z".
    static std::string IsoTime(std::chrono::system_clock::time_point time);

private:
    bool Open();

    struct FileCloser {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };

    MainThreadQueue& queue_;
    std::string path_;
    WallClock clock_;
    std::unique_ptr<std::FILE, FileCloser> file_;
    std::map<std::string, std::string> userProperties_;
    bool testMode_ = false;
    bool warned_ = false;  // a failing file is reported once, not once per event
};

}  // namespace rg::platform
