#pragma once
// The remote configuration service of this machine: a "server" that is a JSON file whose path
// is a setting (`railguard --remote-config FILE`). Each fetch reads the file again, so editing
// it between runs changes what the next start fetches. The file's "server" object says what
// the server does:
//
//   "server": {
//     "fetch": "success",       // success | failure | throttled | pending | canceled
//     "latency": 0.2,           // seconds of real time before a fetch answers
//     "throttleSeconds": 3600,  // how long a throttled app must wait
//     "values": {"TimeBetween2Inter": 45, "TurnOnInter_ExitGame": "1"}
//   }
//
// Values may be whole numbers, decimals, texts or flags; the game reads them as text. A file
// without "server" serves no values: a fetch succeeds and every key reads its in-app default.
// Without network (or with --offline) a fetch fails with an error, as on a phone. A missing or
// malformed file also fails the fetch, with a warning naming the file and the mistake. Every
// completion arrives through the main-thread queue.

#include "platform/JsonReader.h"
#include "platform/services/MainThreadQueue.h"
#include "platform/services/RemoteConfigClient.h"

#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <string>

namespace rg::platform {

class LocalRemoteConfigServer final : public RemoteConfigClient {
public:
    using WallClock = std::function<std::chrono::system_clock::time_point()>;

    struct Options {
        // The wall clock behind the fetch and throttle times; the system clock when empty.
        WallClock clock;
        // Whether the device has network; Network::IsReachable when empty.
        std::function<bool()> reachable;
    };

    static constexpr double kDefaultLatency = 0.2;

    LocalRemoteConfigServer(MainThreadQueue& queue, std::string path, Options options = {});

    const std::string& Path() const { return path_; }

    void SetDefaults(const std::map<std::string, ConfigDefault>& defaults,
                     std::function<void(TaskOutcome)> onDone) override;
    void Fetch(std::chrono::seconds cacheExpiration, std::function<void(TaskOutcome)> onDone) override;
    void Activate(std::function<void(TaskOutcome, bool activated)> onDone) override;
    ConfigFetchInfo Info() const override { return info_; }
    ConfigValue GetValue(const std::string& key) const override;

    // For `railguard --check-data`: every mistake of the file's "server" object, each naming
    // the file and the field; empty when the file is good.
    static DataErrors CheckFile(const std::string& path);

private:
    // What the file tells the server to do on one fetch.
    struct Script {
        std::string fetch = "success";
        double latency = kDefaultLatency;
        double throttleSeconds = 3600;
        std::map<std::string, std::string> values;
    };
    static std::optional<Script> ReadScript(const std::string& path, DataErrors& errors);
    std::chrono::system_clock::time_point Now() const;
    bool Reachable() const;

    MainThreadQueue& queue_;
    std::string path_;
    Options options_;
    std::map<std::string, std::string> defaults_;
    std::map<std::string, std::string> active_;
    std::optional<std::map<std::string, std::string>> fetched_;  // fetched, not yet activated
    ConfigFetchInfo info_;
    bool hasFetched_ = false;
};

}  // namespace rg::platform
