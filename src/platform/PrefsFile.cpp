/*
 * Keeps a map of whole numbers and texts as a JSON object on disk, with the previous save beside
 * it as a backup. Saving first turns the current file into the backup, then writes a temporary
 * file, syncs it and renames it into place. Loading tries the main file, then the backup, then
 * gives an empty map, moving unusable files aside on the way. The file system calls report 0 or an
 * errno value. Nothing here locks, and saves share one temporary name, so calls on one object must
 * not overlap.
 */
#include "platform/PrefsFile.h"

#include "platform/BoundedInput.h"
#include "platform/Log.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cerrno>
#include <ctime>
#include <filesystem>
#include <limits>

namespace rg::platform {
namespace {

using Json = nlohmann::json;

// A descriptor opened for writing; closed through the file system at the latest on scope exit,
// but callers close it explicitly to check the result.
class WriteHandle {
public:
    // Takes over the descriptor; the caller must not close it separately.
    WriteHandle(FileSystem& fs, int fd) : fs_(fs), fd_(fd) {}
    ~WriteHandle() {
        if (fd_ >= 0) fs_.Close(fd_);
    }
    WriteHandle(const WriteHandle&) = delete;
    WriteHandle& operator=(const WriteHandle&) = delete;
    int Get() const { return fd_; }
    int Close() {
        const int error = fs_.Close(fd_);
        // Forgotten even when closing failed, so the destructor does not close the number again
        // after the system may have given it to another file.
        fd_ = -1;
        return error;
    }

private:
    FileSystem& fs_;
    int fd_;
};

// Precise to the second only, so two files moved aside in one second get the same stamp; MoveAside
// adds a number to tell them apart.
std::string UtcStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

// "[json.exception.parse_error.101] parse error at line 1, ..." -> "parse error at line 1, ...".
std::string_view WithoutExceptionId(std::string_view what) {
    const auto end = what.find("] ");
    // The result points into the given text, so it must be used while the exception is alive.
    return end == std::string_view::npos ? what : what.substr(end + 2);
}

std::string Shortened(std::string text) {
    constexpr std::size_t kLimit = 40;
    if (text.size() > kLimit) text = text.substr(0, kLimit) + "...";
    return text;
}

std::string Dump(const Json& value, int indent) {
    // Invalid UTF-8 in a text must not stop a save; such bytes become U+FFFD.
    return value.dump(indent, ' ', false, Json::error_handler_t::replace);
}

}  // namespace

PrefsFile::PrefsFile(std::string folder, std::shared_ptr<FileSystem> fileSystem)
    : folder_(std::move(folder)), fs_(std::move(fileSystem)) {}

std::string PrefsFile::PathOf(std::string_view name) const {
    return (std::filesystem::path(folder_) / name).string();
}

std::string PrefsFile::PrepareFolder() {
    const int error = fs_->EnsureDirectory(folder_);
    if (error == 0) return {};
    return fmt::format("KeyValueStore: cannot use the data folder '{}': {}", folder_, ErrnoText(error));
}

std::string PrefsFile::Serialize(const KeyValueMap& values) {
    // Starts as an object so that an empty map is saved as {}; a default Json is null, which Parse
    // refuses.
    Json object = Json::object();
    for (const auto& [key, value] : values) {
        // The stored alternative decides the JSON type: a whole number is written as a number and
        // a text as a string, the two kinds Parse accepts.
        std::visit([&object, &key = key](const auto& v) { object[key] = v; }, value);
    }
    return Dump(object, 2) + "\n";
}

std::optional<KeyValueMap> PrefsFile::Parse(std::string_view text, std::string& error) {
    // Runs on the raw text, before the parser builds anything from it.
    if (auto problem = FindJsonLimitProblem(text)) {
        const auto at = LineColumnOf(text, problem->offset);
        error = fmt::format("line {}, column {}: {}", at.line, at.column, problem->what);
        return std::nullopt;
    }
    Json document;
    try {
        document = Json::parse(text);
    } catch (const Json::parse_error& e) {
        // Caught before the general exception because this type also carries the byte position.
        error = fmt::format("invalid JSON at byte {}: {}", e.byte, WithoutExceptionId(e.what()));
        return std::nullopt;
    } catch (const Json::exception& e) {
        error = fmt::format("invalid JSON: {}", WithoutExceptionId(e.what()));
        return std::nullopt;
    }
    if (!document.is_object()) {
        error = fmt::format("the top level is {}, not an object", document.type_name());
        return std::nullopt;
    }
    KeyValueMap values;
    for (const auto& [key, value] : document.items()) {
        // Tested first because is_number_integer is also true for unsigned values. The parser
        // stores 5 as unsigned and -5 as signed.
        if (value.is_number_unsigned()) {
            const auto number = value.get<std::uint64_t>();
            // 9223372036854775807 still fits; one more would turn negative in the cast, so the
            // file is refused.
            if (number > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
                error = fmt::format("the value of \"{}\" ({}) is too large for a 64-bit whole number",
                                    key, number);
                return std::nullopt;
            }
            values.emplace(key, static_cast<std::int64_t>(number));
        } else if (value.is_number_integer()) {
            values.emplace(key, value.get<std::int64_t>());
        } else if (value.is_string()) {
            values.emplace(key, value.get<std::string>());
        } else {
            // Fractions, booleans, null, arrays and nested objects end here, as do whole numbers
            // too big for 64 bits, which the parser turns into floating point. One such value
            // rejects the whole file, so the caller gets a full map or none.
            error = fmt::format("the value of \"{}\" is {}, neither a whole number nor text", key,
                                Shortened(Dump(value, -1)));
            return std::nullopt;
        }
    }
    return values;
}

PrefsLoad PrefsFile::Load() {
    const std::string temp = PathOf(kTempFileName);
    if (fs_->Exists(temp)) {
        // A save stopped before its rename; what it held never became the saved values.
        const int error = fs_->Remove(temp);
        if (error == 0) {
            Log::Infof("KeyValueStore: removed the unfinished temporary file '{}'", temp);
        } else {
            Log::Warningf("KeyValueStore: cannot remove the unfinished temporary file '{}': {}", temp,
                          ErrnoText(error));
        }
    }
    // Set by either LoadOne call but passed on only when both give nothing. That separates a first
    // start without files from one where saved values existed and could not be used.
    bool unusable = false;
    if (auto values = LoadOne(kFileName, unusable)) {
        Log::Infof("KeyValueStore: loaded {} saved values from '{}'", values->size(), PathOf(kFileName));
        return {std::move(*values), PrefsSource::File};
    }
    if (auto values = LoadOne(kBackupFileName, unusable)) {
        Log::Infof("KeyValueStore: loaded {} saved values from the backup '{}'", values->size(),
                   PathOf(kBackupFileName));
        return {std::move(*values), PrefsSource::Backup};
    }
    Log::Infof("KeyValueStore: no saved values in '{}', starting from defaults", folder_);
    PrefsLoad defaults;
    defaults.foundUnusable = unusable;
    return defaults;
}

std::optional<KeyValueMap> PrefsFile::LoadOne(std::string_view name, bool& unusable) {
    const std::string path = PathOf(name);
    std::string text;
    const int readError = fs_->ReadFile(path, text);
    // A missing file is normal, as on a first start, and does not count as unusable.
    if (readError == ENOENT) return std::nullopt;

    std::string problem;
    std::optional<KeyValueMap> values;
    if (readError != 0) {
        problem = fmt::format("cannot read it: {}", ReadErrorText(readError));
    } else {
        values = Parse(text, problem);
    }
    if (values) return values;

    unusable = true;
    std::string moveError;
    if (const auto kept = MoveAside(name, moveError)) {
        Log::Warningf("KeyValueStore: '{}' is unusable ({}); kept it as '{}'", path, problem, PathOf(*kept));
    } else {
        Log::Warningf("KeyValueStore: '{}' is unusable ({}) and cannot be kept aside ({}); the next save replaces it",
                      path, problem, moveError);
        // The bad file still has its name, so KeepBackup must not put it in place of a backup that
        // may be good. A successful Save clears the flag.
        if (name == kFileName) mainFileUnusable_ = true;
    }
    return std::nullopt;
}

std::optional<std::string> PrefsFile::MoveAside(std::string_view name, std::string& error) {
    const std::string from = PathOf(name);
    const std::string base = fmt::format("{}{}{}", name, kCorruptInfix, UtcStamp());
    constexpr int kMaxCopiesPerSecond = 1000;
    for (int n = 0; n < kMaxCopiesPerSecond; ++n) {
        // The names tried are the base, then base-1 up to base-999.
        const std::string candidate = n == 0 ? base : fmt::format("{}-{}", base, n);
        const std::string to = PathOf(candidate);
        // link never replaces an existing name, so an older kept copy cannot be lost.
        int result = fs_->Link(from, to);
        if (result == EEXIST) continue;
        if (result == 0) {
            // Link followed by remove acts as a move. If the remove fails, the contents exist
            // under both names, and this counts as a failure because the original is still in the
            // way.
            result = fs_->Remove(from);
            if (result == 0) return candidate;
            error = fmt::format("copied to '{}' but cannot remove the original: {}", to, ErrnoText(result));
            return std::nullopt;
        }
        // No hard link possible here: rename to a name checked to be free.
        if (fs_->Exists(to)) continue;
        result = fs_->Rename(from, to);
        if (result == 0) return candidate;
        error = ErrnoText(result);
        return std::nullopt;
    }
    error = "too many kept copies with the same time";
    return std::nullopt;
}

bool PrefsFile::Save(const KeyValueMap& values) {
    const std::string text = Serialize(values);
    // Must come before the write: the rename in WriteReplacing takes the main name away from the
    // previous values. If the backup fails, the main file is left as it was.
    if (!KeepBackup()) return false;
    if (!WriteReplacing(PathOf(kFileName), text)) return false;
    mainFileUnusable_ = false;
    return true;
}

bool PrefsFile::KeepBackup() {
    const std::string main = PathOf(kFileName);
    // Without a usable main file the current backup is the best copy there is: leave it alone.
    if (mainFileUnusable_ || !fs_->Exists(main)) return true;
    const std::string backup = PathOf(kBackupFileName);
    // Link refuses an existing name, so the old backup has to go first. The main file is still in
    // place during this gap.
    int error = fs_->Remove(backup);
    // No backup yet, as on the second save ever, is fine.
    if (error == ENOENT) error = 0;
    if (!Check(error, "removing the old backup", backup)) return false;
    // A hard link keeps the previous file without copying it. Saved files are never written in
    // place, only replaced by rename, so the backup's contents cannot change under it.
    error = fs_->Link(main, backup);
    // These errors mean that a hard link is not possible here or that the file has too many; a
    // real copy serves instead. Other errors stop the save.
    if (error == EPERM || error == ENOTSUP || error == EMLINK) return CopyFile(main, backup);
    return Check(error, "keeping the previous values as the backup", backup);
}

bool PrefsFile::CopyFile(const std::string& from, const std::string& to) {
    std::string contents;
    if (!Check(fs_->ReadFile(from, contents), "reading the previous values for the backup", from)) {
        return false;
    }
    // Uses the same temporary file as the main write, which works because this one is finished
    // before that begins.
    return WriteReplacing(to, contents);
}

bool PrefsFile::WriteReplacing(const std::string& target, std::string_view contents) {
    // Lies in the same folder as the target, so the rename stays within one file system and swaps
    // the file in one step.
    const std::string temp = PathOf(kTempFileName);
    int fd = -1;
    if (!Check(fs_->OpenForWrite(temp, fd), "creating", temp)) return false;
    bool ok = false;
    {
        WriteHandle file(*fs_, fd);
        // Synced before the rename; otherwise a power loss could leave the final name on a file
        // whose contents never reached the disk.
        ok = Check(fs_->Write(file.Get(), contents), "writing", temp) &&
             Check(fs_->Sync(file.Get()), "syncing", temp);
        const int closeError = file.Close();
        // The file is closed whatever happened before, but a close error is logged only if the
        // earlier steps worked, so the log names the first failure.
        ok = ok && Check(closeError, "closing", temp);
    }
    ok = ok && Check(fs_->Rename(temp, target), "renaming the temporary file over", target);
    if (!ok) {
        // The result is ignored: the failure is already logged, and Load removes a leftover
        // temporary file.
        fs_->Remove(temp);
        return false;
    }
    // The new file already has its final name here. A failed sync still counts as a failed save,
    // because the rename itself might not survive a power loss.
    return Check(fs_->SyncDirectory(folder_), "syncing the folder", folder_);
}

bool PrefsFile::Check(int error, std::string_view step, const std::string& path) {
    if (error == 0) return true;
    Log::Errorf("KeyValueStore: saving failed while {} '{}': {}", step, path, ErrnoText(error));
    return false;
}

}  // namespace rg::platform
