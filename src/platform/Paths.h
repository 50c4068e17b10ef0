#pragma once
// Where the game writes: saved values and analytics in the data folder, the log in the state
// folder. `--data-dir` puts everything in one folder.

#include <optional>
#include <string>

namespace rg::platform {

struct GamePaths {
    std::string dataDir;  // prefs.json, analytics.jsonl, attribution.jsonl, screenshots
    std::string logDir;   // railguard.log

    std::string LogFile() const { return logDir + "/railguard.log"; }

    // From the override, else $XDG_DATA_HOME / $XDG_STATE_HOME (or their ~/.local defaults).
    static GamePaths Resolve(const std::optional<std::string>& dataDirOverride);
};

// The folder of the game's designer data and other assets (assets/ of the source tree, or the
// RG_ASSET_DIR environment variable when set).
std::string AssetDir();
// A file under assets/data, e.g. DataFile("LD.csv").
std::string DataFile(const std::string& name);

// Creates `folder` and its parents; returns an empty text or a message naming the problem.
std::string EnsureFolder(const std::string& folder);

}  // namespace rg::platform
