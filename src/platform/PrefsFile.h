#pragma once
// The saved-values file of one data folder: its format (one flat JSON object, key to whole number
// or text), loading with fallback to the backup, and saving through a temporary file so that a
// kill or crash at any moment leaves the old or the new values on disk, never a torn file. It does
// no threading of its own; KeyValueStore decides when and from which thread it saves.

#include "platform/FileSystem.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace rg::platform {

using KeyValue = std::variant<std::int64_t, std::string>;
using KeyValueMap = std::map<std::string, KeyValue, std::less<>>;

enum class PrefsSource { File, Backup, Defaults };

struct PrefsLoad {
    KeyValueMap values;
    PrefsSource source = PrefsSource::Defaults;
    // A saved file was there but unusable (and kept aside when it could be).
    bool foundUnusable = false;
};

class PrefsFile {
public:
    static constexpr std::string_view kFileName = "prefs.json";
    static constexpr std::string_view kBackupFileName = "prefs.json.bak";
    static constexpr std::string_view kTempFileName = "prefs.json.tmp";
    // An unusable file is kept as "<name>.corrupt-<UTC time>[-n]".
    static constexpr std::string_view kCorruptInfix = ".corrupt-";

    PrefsFile(std::string folder, std::shared_ptr<FileSystem> fileSystem);

    // Creates the folder when missing. Returns a message naming the folder and the problem, or an
    // empty text when the folder is usable.
    std::string PrepareFolder();

    // Tries the file, then the backup, then defaults, and logs which it used. Unusable files are
    // moved aside under a new name with a warning; a leftover temporary file is removed.
    PrefsLoad Load();

    // Writes all values; logs an error naming the failed step and returns false on failure, in
    // which case the previous values are still on disk.
    bool Save(const KeyValueMap& values);

    static std::string Serialize(const KeyValueMap& values);
    // Returns the values, or nothing with `error` saying what is wrong with the text.
    static std::optional<KeyValueMap> Parse(std::string_view text, std::string& error);

    const std::string& Folder() const { return folder_; }
    std::string PathOf(std::string_view name) const;

private:
    std::optional<KeyValueMap> LoadOne(std::string_view name, bool& unusable);
    // Returns the new name, or nothing when the file could not be moved.
    std::optional<std::string> MoveAside(std::string_view name, std::string& error);
    bool KeepBackup();
    bool CopyFile(const std::string& from, const std::string& to);
    // Temporary file, sync, close, rename over `target`, sync the folder.
    bool WriteReplacing(const std::string& target, std::string_view contents);
    bool Check(int error, std::string_view step, const std::string& path);

    std::string folder_;
    std::shared_ptr<FileSystem> fs_;
    // Set when an unusable main file could not be moved aside: it must not become the backup.
    bool mainFileUnusable_ = false;
};

}  // namespace rg::platform
