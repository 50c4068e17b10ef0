/*
 * Plays a remote config server from a JSON file and keeps three sets of texts: in-app defaults,
 * values fetched but still waiting, and values in use. Fetch rereads the file and parks its
 * values, Activate moves them into use, and GetValue looks only at the values in use and then the
 * defaults. State changes inside the call itself, while the completion is posted to the
 * main-thread queue, so Info can show a result before its callback has run. Nothing here takes a
 * lock, so the calls belong on one thread.
 */
#include "platform/services/LocalRemoteConfigServer.h"

#include "platform/Log.h"
#include "platform/Network.h"

#include <fmt/format.h>

#include <filesystem>
#include <utility>

namespace rg::platform {

namespace {

constexpr const char* kFetchOutcomes = "success, failure, throttled, pending, canceled";

std::string DefaultText(const ConfigDefault& value) {
    struct Visitor {
        // Doubles go through fmt because std::to_string would pad to six decimals: 0.5 becomes
        // "0.5", not "0.500000".
        std::string operator()(long long v) const { return std::to_string(v); }
        std::string operator()(double v) const { return fmt::format("{}", v); }
        std::string operator()(bool v) const { return v ? "true" : "false"; }
        std::string operator()(const std::string& v) const { return v; }
    };
    return std::visit(Visitor{}, value);
}

// A server value as the game will read it, or nullopt for a value no server could hold.
std::optional<std::string> ValueText(const nlohmann::json& value) {
    // Texts are unwrapped rather than dumped, since dump would keep the JSON quotes. Numbers are
    // dumped, so 45 reads "45"; null, arrays and objects fall through to nullopt.
    if (value.is_string()) return value.get<std::string>();
    if (value.is_boolean()) return value.get<bool>() ? "true" : "false";
    if (value.is_number()) return value.dump();
    return std::nullopt;
}

}  // namespace

LocalRemoteConfigServer::LocalRemoteConfigServer(MainThreadQueue& queue, std::string path, Options options)
    : queue_(queue), path_(std::move(path)), options_(std::move(options)) {}

std::chrono::system_clock::time_point LocalRemoteConfigServer::Now() const {
    return options_.clock ? options_.clock() : std::chrono::system_clock::now();
}

bool LocalRemoteConfigServer::Reachable() const {
    return options_.reachable ? options_.reachable() : Network::IsReachable();
}

std::optional<LocalRemoteConfigServer::Script> LocalRemoteConfigServer::ReadScript(const std::string& path,
                                                                                   DataErrors& errors) {
    // Named as given: --remote-config may name any file.
    const std::string& label = path;
    auto root = ReadJsonFile(path, label, errors);
    if (!root) return std::nullopt;
    if (!root->is_object()) {
        errors.push_back(fmt::format("{}: expected an object, got {}", label, DescribeJson(*root)));
        return std::nullopt;
    }
    Script script;
    const auto server = root->find("server");
    if (server == root->end()) return script;  // no values: every key reads its default
    // The list belongs to the caller and may already hold entries, so only growth beyond this
    // count marks the script as bad.
    const std::size_t before = errors.size();
    JsonReader reader(*server, label + ": server", errors);
    if (!reader.IsObject()) return std::nullopt;
    script.fetch = reader.Text("fetch", script.fetch);
    if (script.fetch != "success" && script.fetch != "failure" && script.fetch != "throttled" &&
        script.fetch != "pending" && script.fetch != "canceled") {
        reader.Error("fetch", fmt::format("unknown outcome \"{}\" ({})", script.fetch, kFetchOutcomes));
    }
    script.latency = reader.Number("latency", static_cast<float>(kDefaultLatency), 0.0f, 60.0f);
    script.throttleSeconds = reader.Number("throttleSeconds", 3600.0f, 0.0f);
    if (const nlohmann::json* values = reader.Object("values")) {
        // A bad value is noted and the loop goes on, so one pass reports all the mistakes among
        // the values.
        for (const auto& [key, value] : values->items()) {
            if (auto text = ValueText(value)) {
                script.values[key] = *text;
            } else {
                errors.push_back(fmt::format("{}.{}: expected a number, a text or a flag, got {}",
                                             reader.PathOf("values"), key, DescribeJson(value)));
            }
        }
    }
    reader.RejectUnknownFields();
    // One mistake rejects the whole script; a fetch never serves just the good part of a file.
    if (errors.size() > before) return std::nullopt;
    return script;
}

DataErrors LocalRemoteConfigServer::CheckFile(const std::string& path) {
    DataErrors errors;
    ReadScript(path, errors);
    return errors;
}

void LocalRemoteConfigServer::SetDefaults(const std::map<std::string, ConfigDefault>& defaults,
                                          std::function<void(TaskOutcome)> onDone) {
    // Replaces the whole set, so keys missing from the new defaults are forgotten. GetValue sees
    // the new ones at once, before onDone runs.
    defaults_.clear();
    for (const auto& [key, value] : defaults) defaults_[key] = DefaultText(value);
    queue_.Post([onDone = std::move(onDone)] {
        if (onDone) onDone(TaskOutcome::Completed);
    });
}

void LocalRemoteConfigServer::Fetch(std::chrono::seconds cacheExpiration, std::function<void(TaskOutcome)> onDone) {
    auto answer = [this, onDone = std::move(onDone)](TaskOutcome outcome, double latency) {
        // The posted work holds the callback and outcome but not `this`, so it can still run after
        // the server is gone.
        queue_.Post([onDone, outcome] {
            if (onDone) onDone(outcome);
        }, latency);
    };
    const auto now = Now();
    // With an expiration of 3600 s, a fetch 3599 s after the last success is served from cache and
    // one at exactly 3600 s asks again. hasFetched_ keeps the default fetchTime from passing for a
    // real fetch. This comes before the network check, so fresh values also serve offline.
    if (hasFetched_ && cacheExpiration.count() > 0 && now - info_.fetchTime < cacheExpiration) {
        // Still fresh: the last fetch's values serve without asking the server.
        info_.lastFetchStatus = LastFetchStatus::Success;
        info_.failureReason = FetchFailureReason::None;
        answer(TaskOutcome::Completed, 0);
        return;
    }
    if (!Reachable()) {
        info_.lastFetchStatus = LastFetchStatus::Failure;
        info_.failureReason = FetchFailureReason::Error;
        answer(TaskOutcome::Faulted, kDefaultLatency);
        return;
    }
    // Refused without reading the file, and throttledEndTime stays put, so retrying does not
    // lengthen the wait. Throttled at 12:00:00 for 3600 s, a fetch at 12:30:00 fails at once and
    // one at 13:00:00 reads the file again.
    if (info_.failureReason == FetchFailureReason::Throttled && now < info_.throttledEndTime) {
        info_.lastFetchStatus = LastFetchStatus::Failure;
        answer(TaskOutcome::Faulted, 0);
        return;
    }
    DataErrors errors;
    const std::optional<Script> script = ReadScript(path_, errors);
    if (!script) {
        for (const std::string& error : errors) Log::Warning("Remote config server: " + error);
        info_.lastFetchStatus = LastFetchStatus::Failure;
        info_.failureReason = FetchFailureReason::Error;
        answer(TaskOutcome::Faulted, kDefaultLatency);
        return;
    }
    if (script->fetch == "success") {
        // Parked, not yet visible to GetValue; a second success before Activate replaces it. The
        // other outcomes leave the parked values and fetchTime alone.
        fetched_ = script->values;
        hasFetched_ = true;
        info_.lastFetchStatus = LastFetchStatus::Success;
        info_.failureReason = FetchFailureReason::None;
        info_.fetchTime = now;
        answer(TaskOutcome::Completed, script->latency);
    } else if (script->fetch == "failure") {
        info_.lastFetchStatus = LastFetchStatus::Failure;
        info_.failureReason = FetchFailureReason::Error;
        answer(TaskOutcome::Faulted, script->latency);
    } else if (script->fetch == "throttled") {
        info_.lastFetchStatus = LastFetchStatus::Failure;
        info_.failureReason = FetchFailureReason::Throttled;
        info_.throttledEndTime =
            now + std::chrono::duration_cast<std::chrono::system_clock::duration>(
                      std::chrono::duration<double>(script->throttleSeconds));
        answer(TaskOutcome::Faulted, script->latency);
    } else if (script->fetch == "pending") {
        // The task itself completes here, so a caller must look at Info to learn that no values
        // came.
        info_.lastFetchStatus = LastFetchStatus::Pending;
        info_.failureReason = FetchFailureReason::None;
        answer(TaskOutcome::Completed, script->latency);
    } else {
        // Only "canceled" is left, because ReadScript rejects outcomes outside its list.
        info_.lastFetchStatus = LastFetchStatus::Failure;
        info_.failureReason = FetchFailureReason::Other;
        answer(TaskOutcome::Canceled, script->latency);
    }
}

void LocalRemoteConfigServer::Activate(std::function<void(TaskOutcome, bool activated)> onDone) {
    bool activated = false;
    if (fetched_) {
        // Compared before the move below empties the fetched map. Fetching the same values again
        // therefore gives false.
        activated = *fetched_ != active_;
        active_ = std::move(*fetched_);
        // Moving from the map leaves the optional engaged; without the reset a second Activate
        // would overwrite active_ with the moved-from map.
        fetched_.reset();
    }
    queue_.Post([onDone = std::move(onDone), activated] {
        if (onDone) onDone(TaskOutcome::Completed, activated);
    });
}

ConfigValue LocalRemoteConfigServer::GetValue(const std::string& key) const {
    // Activation replaces active_ as a whole, so a key dropped from the server's values falls back
    // to its default here.
    if (auto it = active_.find(key); it != active_.end()) return ConfigValue(it->second, ConfigValueSource::Remote);
    if (auto it = defaults_.find(key); it != defaults_.end()) return ConfigValue(it->second, ConfigValueSource::Default);
    return ConfigValue({}, ConfigValueSource::Static);
}

}  // namespace rg::platform
