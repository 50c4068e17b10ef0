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

// The folder of the game's designer data and other assets: the RG_ASSET_DIR environment variable
// when set; else, for an installed game, share/railguard beside the binary's bin/ folder (so it
// runs from any working directory and any prefix); else assets/ of the source tree it was built
// from.
std::string AssetDir();
// The installed assets for a binary at `executable` (<prefix>/bin/railguard gives
// <prefix>/share/railguard), when that folder holds the data; else empty.
std::string InstalledAssetDir(const std::string& executable);
// A file under assets/data, e.g. DataFile("LD.csv").
std::string DataFile(const std::string& name);

// Creates `folder` and its parents; returns an empty text or a message naming the problem.
std::string EnsureFolder(const std::string& folder);

}  // namespace rg::platform
