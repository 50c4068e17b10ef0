#pragma once
// The remote configuration service: in-app defaults, a fetch of the server's values (with a
// cache expiration), activation of what was fetched, the last fetch's status (success, or
// failure because of throttling or an error, or still pending) and values by key. Every
// completion runs on the main thread, from the scene's frame.

#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <variant>

namespace rg::platform {

// How an asynchronous call ended.
enum class TaskOutcome { Completed, Faulted, Canceled };

enum class LastFetchStatus { Success, Failure, Pending };
enum class FetchFailureReason { None, Throttled, Error, Other };

struct ConfigFetchInfo {
    LastFetchStatus lastFetchStatus = LastFetchStatus::Pending;
    FetchFailureReason failureReason = FetchFailureReason::None;
    std::chrono::system_clock::time_point throttledEndTime{};
    std::chrono::system_clock::time_point fetchTime{};
};

enum class ConfigValueSource { Static, Default, Remote };

// A value as the service stores it: text, read as a number or a flag on demand.
class ConfigValue {
public:
    ConfigValue() = default;
    ConfigValue(std::string text, ConfigValueSource source) : text_(std::move(text)), source_(source) {}

    const std::string& AsText() const { return text_; }
    // Nullopt when the whole text is not a decimal whole number (spaces around it allowed).
    std::optional<long long> AsLong() const;
    std::optional<double> AsDouble() const;
    // "true", "1", "yes", "on" and "false", "0", "no", "off", "" (any case); nullopt otherwise.
    std::optional<bool> AsBool() const;
    // Static: the key is unknown to both the defaults and the server.
    ConfigValueSource Source() const { return source_; }

private:
    std::string text_;
    ConfigValueSource source_ = ConfigValueSource::Static;
};

using ConfigDefault = std::variant<long long, double, bool, std::string>;

class RemoteConfigClient {
public:
    virtual ~RemoteConfigClient() = default;

    virtual void SetDefaults(const std::map<std::string, ConfigDefault>& defaults,
                             std::function<void(TaskOutcome)> onDone) = 0;
    // A zero expiration asks the server every time.
    virtual void Fetch(std::chrono::seconds cacheExpiration, std::function<void(TaskOutcome)> onDone) = 0;
    // Makes the fetched values current; `activated` is false when there was nothing new.
    virtual void Activate(std::function<void(TaskOutcome, bool activated)> onDone) = 0;
    virtual ConfigFetchInfo Info() const = 0;
    virtual ConfigValue GetValue(const std::string& key) const = 0;
};

}  // namespace rg::platform
