/*
 * Carries the ad settings from a checked JSON list, through the saved copy, to the values fetched
 * at run time. Entry n of the list is key n, which lets Value look a setting up by index. A fetch
 * is a chain of client completions: FetchOrSetDefaultValue, OnDefaultsSet, OnFetched,
 * ApplyFetchedValues. Each completion goes through inbox_, which Update drains, and reaches the
 * component through a Ref, so it does nothing once the component is gone. OnApplicationQuit saves
 * the values if isFetched is set.
 */
#include "services/RemoteConfig.h"

#include "core/GameDataJson.h"
#include "core/GamePrefs.h"
#include "core/JsonPositions.h"
#include "core/JsonRecordReader.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Ref.h"
#include "platform/Scene.h"
#include "platform/services/LocalRemoteConfigServer.h"

#include <fmt/format.h>

#include <ctime>
#include <limits>
#include <map>
#include <string>

namespace rg {

namespace {

using platform::Log;

constexpr const char* kInfos = "infos";
constexpr const char* kKeyField = "remoteConfigInfo";
constexpr const char* kDefaultField = "defaultValue";

// IsTurnOn appends the result to "TurnOnOpenAd_", so each name must match the ending of its entry
// in kRemoteConfigKeyNames; a changed spelling would make that placement read as off.
const char* OpenAdTypeName(OpenAdType type) {
    switch (type) {
        case OpenAdType::OpenApp: return "OpenApp";
        case OpenAdType::BackToGame: return "BackToGame";
    }
    return "?";
}

// An entry reported as a problem is skipped and the loop goes on, so one run can list the problems
// of several entries. The gaps this leaves in infos do not reach a caller, because the problem
// count at the end refuses the whole list.
std::optional<std::vector<RemoteConfigInfo>> ReadDefaults(const JsonFile& file, DataProblems& problems) {
    if (!file.value) return std::nullopt;
    JsonRecordReader reader(file.source, problems);
    const Json& root = *file.value;
    // "server" is what the local configuration server serves from the same file.
    if (!reader.Object(root, "", {kInfos, "server"})) return std::nullopt;
    const Json* list = reader.Array(root, "", kInfos);
    if (!list) return std::nullopt;

    std::vector<RemoteConfigInfo> infos;
    for (std::size_t i = 0; i < list->size(); ++i) {
        const Json& entry = (*list)[i];
        const std::string path = ElementPath(kInfos, i);
        // An extra entry must not get past this test: kRemoteConfigKeyNames[i] below has no name
        // for index 13 and up.
        if (i >= kRemoteConfigKeyNames.size()) {
            reader.Problem(path, fmt::format("entry {} is one too many: the list holds exactly {}, one per setting",
                                             i, kRemoteConfigKeyCount));
            continue;
        }
        if (!reader.Object(entry, path, {kKeyField, kDefaultField})) continue;
        RemoteConfigInfo info;
        std::string name;
        reader.Text(entry, path, kKeyField, name);
        reader.Int(entry, path, kDefaultField, info.defaultValue);
        if (name.empty()) continue;
        const auto key = ParseRemoteConfigKey(name);
        if (!key) {
            reader.Problem(MemberPath(path, kKeyField), fmt::format("unknown setting \"{}\"", name));
            continue;
        }
        // The accessors index the list by the key's number.
        if (static_cast<std::size_t>(*key) != i) {
            // A duplicate ends up here too: a second "LevelStartShowInter" at entry 1 is key 0,
            // and 0 is not 1.
            reader.Problem(MemberPath(path, kKeyField),
                           fmt::format("\"{}\" is setting {}; entry {} must be \"{}\" (one entry per setting, in key "
                                       "order)",
                                       name, static_cast<int>(*key), i, kRemoteConfigKeyNames[i]));
            continue;
        }
        info.remoteConfigInfo = *key;
        info.value = info.defaultValue;
        infos.push_back(info);
    }
    if (list->size() < kRemoteConfigKeyNames.size()) {
        std::string missing;
        // Missing names go by position: a list of 11 entries reports keys 11 and 12, whichever
        // names its entries hold.
        for (std::size_t i = list->size(); i < kRemoteConfigKeyNames.size(); ++i) {
            missing += (missing.empty() ? "" : ", ") + std::string(kRemoteConfigKeyNames[i]);
        }
        reader.Problem(kInfos, fmt::format("{} entries, {} needed (one per setting); missing {}", list->size(),
                                           kRemoteConfigKeyCount, missing));
    }
    if (reader.ProblemCount() > 0) return std::nullopt;
    return infos;
}

// "2026-12-23T10:36:59Z": the service's times, in UTC so logs from anywhere compare.
std::string UtcText(std::chrono::system_clock::time_point time) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    // std::tm counts years from 1900 and months from 0, so December 2026 is held as 126 and 11.
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}Z", utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday,
                       utc.tm_hour, utc.tm_min, utc.tm_sec);
}

// A remote value as a setting: a decimal whole number that fits 32 bits.
std::optional<int> WholeNumber(const platform::ConfigValue& value) {
    // The range is tested while the number is still a long long: 3000000000 is refused here, since
    // an int could not hold it. No number and a number out of range give the same nullopt, on
    // which ApplyFetchedValues stops.
    const std::optional<long long> number = value.AsLong();
    if (!number || *number < std::numeric_limits<int>::min() || *number > std::numeric_limits<int>::max()) {
        return std::nullopt;
    }
    return static_cast<int>(*number);
}

}  // namespace

std::optional<std::vector<RemoteConfigInfo>> RemoteConfig::LoadDefaults(const std::string& path,
                                                                        DataProblems& problems) {
    return ReadDefaults(ReadJsonFile(path, problems), problems);
}

std::optional<std::vector<RemoteConfigInfo>> RemoteConfig::ParseDefaults(std::string_view text,
                                                                         const std::string& file,
                                                                         DataProblems& problems) {
    return ReadDefaults(ParseJsonText(text, file, problems), problems);
}

int RemoteConfig::CheckDataFile(const std::string& path, std::ostream& out) {
    DataProblems problems;
    // The server's own check waits until the defaults pass, so a file with bad defaults lists
    // those problems alone.
    const bool defaultsGood = LoadDefaults(path, problems).has_value();
    // The same file is what the local configuration server serves.
    const platform::DataErrors serverErrors = defaultsGood ? platform::LocalRemoteConfigServer::CheckFile(path)
                                                           : platform::DataErrors{};
    if (defaultsGood && serverErrors.empty()) {
        out << path << ": remote settings OK (" << kRemoteConfigKeyCount << " defaults)\n";
        return 0;
    }
    for (const DataProblem& problem : problems) out << problem.ToString() << '\n';
    for (const std::string& error : serverErrors) out << error << '\n';
    const std::size_t count = problems.size() + serverErrors.size();
    out << path << ": " << count << " remote settings problem" << (count == 1 ? "" : "s") << " found\n";
    return 1;
}

void RemoteConfig::LoadingOldRemoteConfigStored() {
    for (RemoteConfigInfo& info : infos) {
        info.value = GamePrefs::GetInt(RemoteConfigKeyName(info.remoteConfigInfo), info.defaultValue);
    }
}

int RemoteConfig::Value(RemoteConfigKeys key) const {
    // A negative key becomes a huge index here and fails the bounds test like one past the end.
    // Comparing the stored key as well catches a list out of order, so another setting's value is
    // not returned for the one asked.
    const auto index = static_cast<std::size_t>(key);
    if (index < infos.size() && infos[index].remoteConfigInfo == key) return infos[index].value;
    Log::Errorf("RemoteConfig on '{}': entry {} of infos is not {}; reading 0", gameObject().Name(),
                static_cast<int>(key), RemoteConfigKeyName(key));
    return 0;
}

bool RemoteConfig::IsTurnOn(InterAdType type) const {
    // The key is found by name because placements and keys are numbered differently:
    // NextStationChooseBothAbility is placement 4 but key 12. A type outside the enumeration gives
    // "TurnOnInter_?", which matches no key and reads as off.
    const std::string name = std::string("TurnOnInter_") + InterAdTypeName(type);
    const auto key = ParseRemoteConfigKey(name);
    if (!key) {
        Log::Errorf("RemoteConfig: no setting {}", name);
        return false;
    }
    return Value(*key) == 1;
}

bool RemoteConfig::IsTurnOn(OpenAdType type) const {
    const std::string name = std::string("TurnOnOpenAd_") + OpenAdTypeName(type);
    const auto key = ParseRemoteConfigKey(name);
    if (!key) {
        Log::Errorf("RemoteConfig: no setting {}", name);
        return false;
    }
    return Value(*key) == 1;
}

// A step posted to the inbox waits for this call, so a fetch stands still there while Update is
// not running.
void RemoteConfig::Update() { inbox_->Drain(); }

void RemoteConfig::FetchOrSetDefaultValue() {
    if (!client) {
        Log::Warning("RemoteConfig: no remote configuration service; the saved or default values stay");
        return;
    }
    std::map<std::string, platform::ConfigDefault> defaults;
    for (const RemoteConfigInfo& info : infos) {
        defaults[std::string(RemoteConfigKeyName(info.remoteConfigInfo))] = static_cast<long long>(info.value);
    }
    // The lambda shares ownership of the inbox, so it can still post after the component is
    // destroyed. The outcome is ignored: the fetch follows whether or not the defaults were
    // accepted.
    client->SetDefaults(defaults, [inbox = inbox_, self = platform::Ref<RemoteConfig>(this)](platform::TaskOutcome) {
        inbox->RunOrPost([self] {
            if (RemoteConfig* config = self.Get()) config->OnDefaultsSet();
        });
    });
}

void RemoteConfig::OnDefaultsSet() {
    // client can be cleared while a step waits in the inbox, so each step tests it again.
    if (!client) return;
    Log::Info("Fetching data...");
    // No cache: every start asks for fresh values.
    client->Fetch(std::chrono::seconds(0), [inbox = inbox_, self = platform::Ref<RemoteConfig>(this)](
                                                platform::TaskOutcome outcome) {
        inbox->RunOrPost([self, outcome] {
            if (RemoteConfig* config = self.Get()) config->OnFetched(outcome);
        });
    });
}

void RemoteConfig::OnFetched(platform::TaskOutcome outcome) {
    using platform::FetchFailureReason;
    using platform::LastFetchStatus;
    using platform::TaskOutcome;
    if (!client) return;
    // The outcome picks just a log line; the client's last fetch status, read next, decides
    // whether values are activated. After Activate the values are applied whatever its completion
    // reports.
    switch (outcome) {
        case TaskOutcome::Canceled: Log::Info("Fetch canceled."); break;
        case TaskOutcome::Faulted: Log::Info("Fetch encountered an error."); break;
        case TaskOutcome::Completed: Log::Info("Fetch completed successfully!"); break;
    }
    const platform::ConfigFetchInfo info = client->Info();
    switch (info.lastFetchStatus) {
        case LastFetchStatus::Success:
            client->Activate([inbox = inbox_, self = platform::Ref<RemoteConfig>(this)](TaskOutcome, bool) {
                inbox->RunOrPost([self] {
                    if (RemoteConfig* config = self.Get()) config->ApplyFetchedValues();
                });
            });
            break;
        case LastFetchStatus::Failure:
            if (info.failureReason == FetchFailureReason::Throttled) {
                Log::Info("Fetch throttled until " + UtcText(info.throttledEndTime));
            } else if (info.failureReason == FetchFailureReason::Error) {
                Log::Info("Fetch failed for unknown reason");
            }
            break;
        case LastFetchStatus::Pending: Log::Info("Latest Fetch call still pending."); break;
    }
}

void RemoteConfig::ApplyFetchedValues() {
    if (!client) return;
    // Set before the loop, so a pass that stops at an unusable value still counts as fetched and
    // OnApplicationQuit saves the list. If entry 3 is not a whole number, entries 0 to 2 hold new
    // values and 3 to 12 keep their old ones.
    isFetched = true;
    Log::Infof("Remote data loaded and ready (last fetch time {}).", UtcText(client->Info().fetchTime));
    for (RemoteConfigInfo& info : infos) {
        const std::string name(RemoteConfigKeyName(info.remoteConfigInfo));
        const platform::ConfigValue remote = client->GetValue(name);
        const std::optional<int> value = WholeNumber(remote);
        if (!value) {
            // This entry and the ones after it keep their values; the fetch still counts.
            Log::Errorf("RemoteConfig: the remote value of {} is not a whole number: \"{}\"; it and the settings "
                        "after it keep their values",
                        name, remote.AsText());
            return;
        }
        info.value = *value;
        Log::Info(name + " - " + remote.AsText());
    }
    Log::Info("LastFetchStatus.Success ");
    Log::Info("Data fetched......");
}

void RemoteConfig::OnApplicationQuit() {
    // Defaults are never saved, so a later change of a default reaches every player who has
    // not fetched yet.
    if (!isFetched) return;
    for (const RemoteConfigInfo& info : infos) GamePrefs::SetInt(RemoteConfigKeyName(info.remoteConfigInfo), info.value);
    GamePrefs::Flush();
}

RemoteConfig& BuildRemoteConfig(platform::Scene& scene, std::vector<RemoteConfigInfo> defaults,
                                platform::Transform* parent) {
    RemoteConfig& config = scene.CreateObject("RemoteConfig", parent).AddComponent<RemoteConfig>();
    // The list must be in place before the saved values are loaded, since the load walks infos and
    // would do nothing on an empty one. client stays unset here, so the caller has to assign it
    // before a fetch can start.
    config.infos = std::move(defaults);
    config.LoadingOldRemoteConfigStored();
    return config;
}

}  // namespace rg
