/*
 * Works out folder paths from an optional override and environment variables; the disk is changed
 * only when EnsureFolder is called.
 */
#include "platform/Paths.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace rg::platform {
namespace {

// An empty variable counts as unset. With HOME unset or empty too, the base is ".", so the data
// folder becomes ./.local/share/railguard, relative to the working directory.
std::string FromEnvironment(const char* variable, const char* homeRelative) {
    const char* value = std::getenv(variable);
    if (value && *value) return std::string(value) + "/railguard";
    const char* home = std::getenv("HOME");
    std::string base = home && *home ? home : ".";
    return base + "/" + homeRelative + "/railguard";
}

}  // namespace

GamePaths GamePaths::Resolve(const std::optional<std::string>& dataDirOverride) {
    // The override serves as both folders exactly as given, with no /railguard appended.
    if (dataDirOverride) return {*dataDirOverride, *dataDirOverride};
    return {FromEnvironment("XDG_DATA_HOME", ".local/share"),
            FromEnvironment("XDG_STATE_HOME", ".local/state")};
}

std::string AssetDir() {
    const char* value = std::getenv("RG_ASSET_DIR");
    return value && *value ? value : RG_ASSET_DIR;
}

std::string DataFile(const std::string& name) { return AssetDir() + "/data/" + name; }

std::string EnsureFolder(const std::string& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) return "cannot create folder '" + folder + "': " + error.message();
    // Confirms that the path really is a folder; a failed query also ends in this message.
    if (!std::filesystem::is_directory(folder, error)) {
        return "'" + folder + "' is not a folder";
    }
    return {};
}

}  // namespace rg::platform
