#pragma once
// The player's saved values (whole numbers and texts by key) for one data folder, kept in
// prefs.json there. Reads and writes are in memory; changes reach the disk within about a second
// through a background writer, or at once through Flush(), and the destructor saves what is left.
// Used from the main thread only; the writer thread touches nothing but a copy and the files.

#include "platform/FileSystem.h"
#include "platform/PrefsFile.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <stop_token>
#include <string>
#include <string_view>
#include <thread>

namespace rg::platform {

struct KeyValueStoreOptions {
    // The POSIX file system when empty; tests pass one that fails on purpose.
    std::shared_ptr<FileSystem> fileSystem;
    // How long changes may wait before the background writer saves them.
    std::chrono::milliseconds flushDelay{500};
    // How long to wait after a failed background save before trying again.
    std::chrono::milliseconds retryDelay{5000};
};

class KeyValueStore {
    struct PassKey {
        explicit PassKey() = default;
    };

public:
    static constexpr std::string_view kFileName = PrefsFile::kFileName;
    static constexpr std::string_view kBackupFileName = PrefsFile::kBackupFileName;
    static constexpr std::string_view kTempFileName = PrefsFile::kTempFileName;

    struct OpenResult {
        std::unique_ptr<KeyValueStore> store;  // empty when the folder is unusable
        std::string error;                     // names the folder and the problem
    };

    // Creates the folder when missing and loads prefs.json, else the backup, else nothing.
    static OpenResult Open(const std::string& folder, KeyValueStoreOptions options = {});

    KeyValueStore(PassKey, PrefsFile file, PrefsLoad loaded, KeyValueStoreOptions options);
    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    // A key holding text reads as the default through GetInt and the other way round; GetInt also
    // returns the default for a whole number outside the int range. Such a value is logged once
    // and never lost: a Set that replaces it first keeps it under "<key>.kept".
    int GetInt(std::string_view key, int defaultValue = 0) const;
    std::int64_t GetInt64(std::string_view key, std::int64_t defaultValue = 0) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    void SetInt(std::string_view key, int value);
    void SetInt64(std::string_view key, std::int64_t value);
    // Texts are UTF-8; invalid bytes are logged and saved as U+FFFD.
    void SetString(std::string_view key, std::string_view value);
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();
    // Every value held now (a replay starts from them).
    const KeyValueMap& Values() const { return values_; }

    // Waits for a background save in progress, then writes any unsaved changes and syncs them.
    // Returns false (and logs the failed step) when the write fails; the changes stay unsaved
    // and the previous values stay on disk.
    bool Flush();

    // Called once per frame by the engine. Cheap: it reads the steady clock only while there are
    // unsaved changes, and hands a copy of the values to the writer thread once they are due.
    void Tick();

    static constexpr std::string_view kKeptSuffix = ".kept";
    static std::string KeptKey(std::string_view key);

    // What the player must be told once, in the game: the saved values were unusable and the
    // game starts from defaults, or saving has started failing. None when nothing is pending;
    // the caller calls NoticeShown() once it has shown the text.
    enum class Notice { None, StartedFromDefaults, SaveFailing };
    Notice PendingNotice() const { return notice_; }
    void NoticeShown() { notice_ = Notice::None; }

    bool HasUnsavedChanges() const { return changeCount_ != savedCount_; }
    const std::string& Folder() const { return file_.Folder(); }

private:
    using Clock = std::chrono::steady_clock;

    struct Job {
        KeyValueMap values;
        std::uint64_t generation = 0;
    };
    struct JobResult {
        std::uint64_t generation = 0;
        bool ok = false;
    };

    // `asInt`: the value is read back through GetInt, so an old value outside the int range was
    // unreadable too.
    void Store(std::string_view key, KeyValue value, bool asInt = false);
    void KeepAsideIfUnreadable(std::string_view key, const KeyValue& old, const KeyValue& value, bool asInt);
    void WarnUnreadable(std::string_view key, const KeyValue& value, std::string_view wanted) const;
    void MarkChanged();
    void StartBackgroundSave();
    // Takes the writer's result; waits for it when `wait`, else returns false if it is not ready.
    bool CollectResult(bool wait);
    void ApplyResult(const JobResult& result);
    bool SaveGuarded(const KeyValueMap& values);
    void WriterLoop(std::stop_token stop);

    PrefsFile file_;
    KeyValueStoreOptions options_;
    KeyValueMap values_;
    mutable std::set<std::string, std::less<>> warned_;  // keys whose unreadable value was logged
    std::uint64_t changeCount_ = 0;  // bumped on every change
    std::uint64_t savedCount_ = 0;   // the change count the files hold
    std::optional<Clock::time_point> dueAt_;
    bool inFlight_ = false;
    Notice notice_ = Notice::None;
    bool saveFailing_ = false;  // the last save failed; told once until one succeeds  // a job was handed to the writer and its result not yet taken

    std::mutex mutex_;
    std::condition_variable_any jobReady_;
    std::condition_variable jobDone_;
    std::optional<Job> job_;           // guarded by mutex_
    std::optional<JobResult> result_;  // guarded by mutex_
    // Last, so it is stopped and joined before the members it uses go away.
    std::jthread writer_;
};

}  // namespace rg::platform
