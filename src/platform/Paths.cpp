/*
 * Works out folders from the environment and from the place of the running binary. Paths are put
 * together as text first; the disk is consulted to find installed assets and, in EnsureFolder, to
 * create a folder. Failures come back as empty or descriptive texts, and the filesystem queries
 * use the overloads that report through an error code instead of throwing.
 */
#include "platform/Paths.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace rg::platform {
namespace {

std::string FromEnvironment(const char* variable, const char* homeRelative) {
    const char* value = std::getenv(variable);
    // A variable that is set but empty counts as unset. With neither it nor HOME usable, the data
    // folder becomes ./.local/share/railguard.
    if (value && *value) return std::string(value) + "/railguard";
    const char* home = std::getenv("HOME");
    std::string base = home && *home ? home : ".";
    return base + "/" + homeRelative + "/railguard";
}

}  // namespace

GamePaths GamePaths::Resolve(const std::optional<std::string>& dataDirOverride) {
    // The override is used as given, without a "/railguard" suffix.
    if (dataDirOverride) return {*dataDirOverride, *dataDirOverride};
    return {FromEnvironment("XDG_DATA_HOME", ".local/share"),
            FromEnvironment("XDG_STATE_HOME", ".local/state")};
}

std::string InstalledAssetDir(const std::string& executable) {
    std::error_code error;
    const std::filesystem::path bin = std::filesystem::path(executable).lexically_normal().parent_path();
    // A bare name such as "railguard" has no folder part to start from.
    if (bin.empty()) return {};
    const std::filesystem::path assets = bin.parent_path() / "share" / "railguard";
    // Asks for a known data file, so an unrelated or empty share/railguard folder is not taken for
    // the assets.
    if (!std::filesystem::is_regular_file(assets / "data" / "levels.json", error)) return {};
    return assets.lexically_normal().string();
}

std::string AssetDir() {
    const char* value = std::getenv("RG_ASSET_DIR");
    if (value && *value) return value;
    // Found once: the binary does not move while it runs.
    static const std::string installed = [] {
        std::error_code error;
        const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
        return error ? std::string() : InstalledAssetDir(self.string());
    }();
    // Here RG_ASSET_DIR is the macro set at build time, not the environment variable of that name
    // read above.
    return installed.empty() ? RG_ASSET_DIR : installed;
}

std::string DataFile(const std::string& name) { return AssetDir() + "/data/" + name; }

std::string EnsureFolder(const std::string& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    // Tests the error code because create_directories also returns false when the folder already
    // exists.
    if (error) return "cannot create folder '" + folder + "': " + error.message();
    if (!std::filesystem::is_directory(folder, error)) {
        return "'" + folder + "' is not a folder";
    }
    return {};
}

}  // namespace rg::platform
