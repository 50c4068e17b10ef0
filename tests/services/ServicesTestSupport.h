#pragma once
// Stand-ins for the outside services in the services tests: an analytics service that records
// what it is sent and answers its start-up check when the test says so, and a remote
// configuration service that answers each call from a worker thread.

#include "platform/services/AnalyticsClient.h"
#include "platform/services/RemoteConfigClient.h"

#include <functional>
#include <map>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace rg::testing {

class RecordingAnalytics final : public platform::AnalyticsClient {
public:
    struct Event {
        std::string name;
        std::vector<platform::AnalyticsParameter> parameters;
    };

    void CheckAndFixDependencies(std::function<void(platform::DependencyStatus)> onDone) override {
        ++checks;
        answer = std::move(onDone);
    }
    void LogEvent(const std::string& name, const std::vector<platform::AnalyticsParameter>& parameters) override {
        events.push_back({name, parameters});
    }
    void SetUserProperty(const std::string&, const std::string&) override {}
    void SetTestMode(bool) override {}

    // Answers the start-up check.
    void Answer(platform::DependencyStatus status) {
        if (answer) std::exchange(answer, {})(status);
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const Event& event : events) names.push_back(event.name);
        return names;
    }

    int checks = 0;
    std::function<void(platform::DependencyStatus)> answer;
    std::vector<Event> events;
};

// Succeeds at everything and serves `values`; every completion runs on a worker thread that
// has finished before the call returns.
class WorkerThreadRemoteConfig final : public platform::RemoteConfigClient {
public:
    void SetDefaults(const std::map<std::string, platform::ConfigDefault>&,
                     std::function<void(platform::TaskOutcome)> onDone) override {
        ++setDefaultsCalls;
        OnWorker([onDone] { onDone(platform::TaskOutcome::Completed); });
    }
    void Fetch(std::chrono::seconds, std::function<void(platform::TaskOutcome)> onDone) override {
        ++fetchCalls;
        OnWorker([onDone] { onDone(platform::TaskOutcome::Completed); });
    }
    void Activate(std::function<void(platform::TaskOutcome, bool)> onDone) override {
        OnWorker([onDone] { onDone(platform::TaskOutcome::Completed, true); });
    }
    platform::ConfigFetchInfo Info() const override {
        platform::ConfigFetchInfo info;
        info.lastFetchStatus = platform::LastFetchStatus::Success;
        return info;
    }
    platform::ConfigValue GetValue(const std::string& key) const override {
        auto it = values.find(key);
        return it == values.end() ? platform::ConfigValue() : platform::ConfigValue(it->second,
                                                                                   platform::ConfigValueSource::Remote);
    }

    std::map<std::string, std::string> values;
    int setDefaultsCalls = 0;
    int fetchCalls = 0;

private:
    static void OnWorker(const std::function<void()>& work) { std::thread(work).join(); }
};

}  // namespace rg::testing
