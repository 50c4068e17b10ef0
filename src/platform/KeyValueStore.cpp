/*
 * Keeps the saved values in one in-memory map owned by the main thread and writes that map to disk
 * as a whole. A call that alters the map bumps a change counter and sets a deadline; once it
 * passes, Tick hands a copy to the writer thread, and a later Tick or Flush collects the outcome.
 * Unsaved work is the difference between the change counter and the count last saved, so a change
 * made during a save is not forgotten. The mutex guards just the job and result slots; file_ needs
 * no lock because a running save is collected before another one starts.
 */
#include "platform/KeyValueStore.h"

#include "platform/Log.h"

#include <exception>
#include <limits>
#include <utility>

namespace rg::platform {
namespace {

// Decodes each sequence to its code point, because well-formed lead and continuation bytes alone
// do not make valid UTF-8. For example E2 82 AC gives 2, then 0x82, then 0x20AC, which passes the
// range checks. Empty text is valid.
bool IsValidUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x80) {
            ++i;
            continue;
        }
        std::size_t extra = 0;
        std::uint32_t codePoint = 0;
        std::uint32_t smallest = 0;
        if ((lead & 0xE0) == 0xC0) {
            extra = 1, codePoint = lead & 0x1F, smallest = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            extra = 2, codePoint = lead & 0x0F, smallest = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            extra = 3, codePoint = lead & 0x07, smallest = 0x10000;
        } else {
            return false;
        }
        // Keeps text[i + k] in bounds: with 2 bytes left, a lead that needs 2 more is cut short.
        if (text.size() - i <= extra) return false;
        for (std::size_t k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            codePoint = (codePoint << 6) | (next & 0x3F);
        }
        // Refuses overlong forms (C0 80 decodes to 0, below the 0x80 a two-byte form must reach),
        // UTF-16 surrogates and values past the end of Unicode.
        if (codePoint < smallest || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) {
            return false;
        }
        i += extra + 1;
    }
    return true;
}

}  // namespace

KeyValueStore::OpenResult KeyValueStore::Open(const std::string& folder, KeyValueStoreOptions options) {
    if (!options.fileSystem) options.fileSystem = std::make_shared<PosixFileSystem>();
    PrefsFile file(folder, options.fileSystem);
    if (std::string error = file.PrepareFolder(); !error.empty()) {
        Log::Error(error);
        return {nullptr, std::move(error)};
    }
    PrefsLoad loaded = file.Load();
    // PassKey is private, so outside code has to come through Open, yet make_unique can still call
    // the public constructor.
    return {std::make_unique<KeyValueStore>(PassKey{}, std::move(file), std::move(loaded), std::move(options)),
            {}};
}

// A normal load leaves both counters at 0, so nothing is due. A backup load makes changeCount_ 1,
// which starts the flush delay without any setter call.
KeyValueStore::KeyValueStore(PassKey, PrefsFile file, PrefsLoad loaded, KeyValueStoreOptions options)
    : file_(std::move(file)), options_(std::move(options)), values_(std::move(loaded.values)) {
    // Values that came from the backup go back into the main file soon.
    if (loaded.source == PrefsSource::Backup) MarkChanged();
}

KeyValueStore::~KeyValueStore() {
    Flush();
    // writer_ is destroyed next: it is asked to stop and joined.
}

int KeyValueStore::GetInt(std::string_view key, int defaultValue) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const auto* number = std::get_if<std::int64_t>(&it->second);
    // Checked before narrowing: 3000000000 stored through SetInt64 gives the default here instead
    // of a wrapped number.
    if (!number || *number < std::numeric_limits<int>::min() || *number > std::numeric_limits<int>::max()) {
        return defaultValue;
    }
    return static_cast<int>(*number);
}

std::int64_t KeyValueStore::GetInt64(std::string_view key, std::int64_t defaultValue) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const auto* number = std::get_if<std::int64_t>(&it->second);
    return number ? *number : defaultValue;
}

std::string KeyValueStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const auto it = values_.find(key);
    if (it != values_.end()) {
        if (const auto* text = std::get_if<std::string>(&it->second)) return *text;
    }
    return std::string(defaultValue);
}

void KeyValueStore::SetInt(std::string_view key, int value) { Store(key, KeyValue(std::int64_t{value})); }

void KeyValueStore::SetInt64(std::string_view key, std::int64_t value) { Store(key, KeyValue(value)); }

// The alternative is named because a std::string is built from a string_view only explicitly, so
// the variant would not choose it by itself.
void KeyValueStore::SetString(std::string_view key, std::string_view value) {
    Store(key, KeyValue(std::in_place_type<std::string>, value));
}

bool KeyValueStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void KeyValueStore::DeleteKey(std::string_view key) {
    const auto it = values_.find(key);
    if (it == values_.end()) return;
    values_.erase(it);
    MarkChanged();
}

void KeyValueStore::DeleteAll() {
    if (values_.empty()) return;
    values_.clear();
    MarkChanged();
}

// All setters end here. A number replacing a text compares unequal, so it counts as a change.
// Invalid UTF-8 only causes a warning: the map keeps the bytes as given.
void KeyValueStore::Store(std::string_view key, KeyValue value) {
    const auto it = values_.find(key);
    if (it != values_.end() && it->second == value) return;  // setting the same value each frame costs no save
    if (!IsValidUtf8(key)) {
        Log::Warningf("KeyValueStore: the key \"{}\" is not valid UTF-8; its invalid bytes are saved as U+FFFD", key);
    }
    if (const auto* text = std::get_if<std::string>(&value); text && !IsValidUtf8(*text)) {
        Log::Warningf("KeyValueStore: the text for \"{}\" is not valid UTF-8; its invalid bytes are saved as U+FFFD",
                      key);
    }
    if (it != values_.end()) {
        it->second = std::move(value);
    } else {
        values_.emplace(std::string(key), std::move(value));
    }
    MarkChanged();
}

// Only the first change sets the deadline. With a 500 ms delay, changes at 0, 100 and 400 ms share
// one save due at 500; moving the deadline each time would let steady changes postpone it forever.
void KeyValueStore::MarkChanged() {
    ++changeCount_;
    if (!dueAt_) dueAt_ = Clock::now() + options_.flushDelay;
}

// A running save is collected first, so two threads never use file_ together and savedCount_ is
// current. If that save failed, or newer changes came in, the map is written here on the calling
// thread.
bool KeyValueStore::Flush() {
    if (inFlight_) CollectResult(true);
    if (!HasUnsavedChanges()) return true;
    const bool ok = SaveGuarded(values_);
    ApplyResult({changeCount_, ok});
    return ok;
}

void KeyValueStore::Tick() {
    if (inFlight_ && !CollectResult(false)) return;
    if (!HasUnsavedChanges()) return;
    const auto now = Clock::now();
    if (!dueAt_) dueAt_ = now + options_.flushDelay;
    if (now < *dueAt_) return;
    StartBackgroundSave();
}

// The thread starts with the first background save. Clearing dueAt_ lets a change made while the
// writer works set its own deadline.
void KeyValueStore::StartBackgroundSave() {
    if (!writer_.joinable()) {
        writer_ = std::jthread([this](std::stop_token stop) { WriterLoop(std::move(stop)); });
    }
    {
        const std::lock_guard lock(mutex_);
        job_ = Job{values_, changeCount_};
    }
    jobReady_.notify_one();
    inFlight_ = true;
    dueAt_.reset();
}

// With `wait`, a job must be in flight, or this would block forever; callers check inFlight_
// first. The counters belong to the main thread, so the result is applied after the lock is
// released.
bool KeyValueStore::CollectResult(bool wait) {
    JobResult result;
    {
        std::unique_lock lock(mutex_);
        if (wait) {
            jobDone_.wait(lock, [this] { return result_.has_value(); });
        } else if (!result_) {
            return false;
        }
        result = *result_;
        result_.reset();
    }
    inFlight_ = false;
    ApplyResult(result);
    return true;
}

// Takes the generation that was written, not the current count: if job 7 succeeds after change 8,
// the counts are 7 and 8 and the deadline stays. A failure leaves savedCount_ alone and replaces
// any nearer deadline with the retry delay.
void KeyValueStore::ApplyResult(const JobResult& result) {
    if (!result.ok) {
        dueAt_ = Clock::now() + options_.retryDelay;
        return;
    }
    savedCount_ = result.generation;
    if (!HasUnsavedChanges()) dueAt_.reset();
}

// Turns exceptions into a failed save, since one escaping the writer thread would end the process.
bool KeyValueStore::SaveGuarded(const KeyValueMap& values) {
    try {
        return file_.Save(values);
    } catch (const std::exception& e) {
        Log::Errorf("KeyValueStore: saving to '{}' failed: {}", file_.Folder(), e.what());
        return false;
    }
}

// The wait returns false only when a stop is requested and no job is pending. The lock is dropped
// during the save so that Tick can look for a result without waiting for the disk.
void KeyValueStore::WriterLoop(std::stop_token stop) {
    std::unique_lock lock(mutex_);
    while (jobReady_.wait(lock, stop, [this] { return job_.has_value(); })) {
        Job job = std::move(*job_);
        job_.reset();
        lock.unlock();
        const bool ok = SaveGuarded(job.values);
        lock.lock();
        result_ = JobResult{job.generation, ok};
        jobDone_.notify_all();
    }
}

}  // namespace rg::platform
