/*
 * Keeps numbers and texts in memory under string keys and saves the whole map through PrefsFile
 * some time after a change. Setters go through Store and MarkChanged, which sets a deadline; Tick,
 * called regularly, hands a snapshot to a writer thread once that deadline passes and picks up the
 * outcome later. Flush saves at once on the calling thread. At most one background save is in
 * flight, and only job_ and result_ cross between the threads under mutex_. values_ has no lock,
 * so the public methods belong on one thread.
 */
#include "platform/KeyValueStore.h"

#include "platform/Log.h"

#include <exception>
#include <string>
#include <limits>
#include <utility>

namespace rg::platform {
namespace {

// The lead byte gives the number of following bytes, and each of those adds six bits. E2 82 AC
// starts with 2, becomes 130, then 8364 (U+20AC), which is valid.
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
            // A continuation byte in lead position, or a lead of 0xF8 and above.
            return false;
        }
        // The character needs extra + 1 bytes: E2 82 at the end leaves 2, which is not more than
        // 2, so it is rejected before reading past the text.
        if (text.size() - i <= extra) return false;
        for (std::size_t k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            codePoint = (codePoint << 6) | (next & 0x3F);
        }
        // Rejects overlong forms, values beyond Unicode and surrogates. C0 80 decodes to 0, below
        // the 0x80 that two bytes must reach.
        if (codePoint < smallest || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) {
            return false;
        }
        i += extra + 1;
    }
    return true;
}

}  // namespace

// Fails, with a null store and the error text, only when the folder cannot be prepared. Whatever
// Load reports still gives a store.
KeyValueStore::OpenResult KeyValueStore::Open(const std::string& folder, KeyValueStoreOptions options) {
    if (!options.fileSystem) options.fileSystem = std::make_shared<PosixFileSystem>();
    PrefsFile file(folder, options.fileSystem);
    if (std::string error = file.PrepareFolder(); !error.empty()) {
        Log::Error(error);
        return {nullptr, std::move(error)};
    }
    PrefsLoad loaded = file.Load();
    return {std::make_unique<KeyValueStore>(PassKey{}, std::move(file), std::move(loaded), std::move(options)),
            {}};
}

KeyValueStore::KeyValueStore(PassKey, PrefsFile file, PrefsLoad loaded, KeyValueStoreOptions options)
    : file_(std::move(file)), options_(std::move(options)), values_(std::move(loaded.values)) {
    // Values that came from the backup go back into the main file soon.
    if (loaded.source == PrefsSource::Backup) MarkChanged();
    if (loaded.source == PrefsSource::Defaults && loaded.foundUnusable) notice_ = Notice::StartedFromDefaults;
}

KeyValueStore::~KeyValueStore() {
    // Has to run while writer_ is alive, as it may wait for a save in flight.
    Flush();
    // writer_ is destroyed next: it is asked to stop and joined.
}

namespace {

bool FitsInt(std::int64_t value) {
    return value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max();
}

// Quotes tell the text "5" from the number 5.
std::string Shown(const KeyValue& value) {
    if (const auto* number = std::get_if<std::int64_t>(&value)) return std::to_string(*number);
    std::string text = "\"" + std::get<std::string>(value) + "\"";
    if (text.size() > 40) text = text.substr(0, 37) + "...";
    return text;
}

}  // namespace

std::string KeyValueStore::KeptKey(std::string_view key) { return std::string(key) + std::string(kKeptSuffix); }

void KeyValueStore::WarnUnreadable(std::string_view key, const KeyValue& value, std::string_view wanted) const {
    // emplace reports false for a key already there, so a value read every frame is warned about
    // once.
    if (!warned_.emplace(key).second) return;
    Log::Warningf("KeyValueStore: \"{}\" holds {}, not {}; reading the default (the value is kept)", key,
                  Shown(value), wanted);
}

// A number outside int is not truncated: a stored 3000000000 gives the default here, while
// GetInt64 still returns it.
int KeyValueStore::GetInt(std::string_view key, int defaultValue) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const auto* number = std::get_if<std::int64_t>(&it->second);
    if (!number || !FitsInt(*number)) {
        WarnUnreadable(key, it->second, "a whole number from -2147483648 to 2147483647");
        return defaultValue;
    }
    return static_cast<int>(*number);
}

std::int64_t KeyValueStore::GetInt64(std::string_view key, std::int64_t defaultValue) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const auto* number = std::get_if<std::int64_t>(&it->second);
    if (!number) WarnUnreadable(key, it->second, "a whole number");
    return number ? *number : defaultValue;
}

std::string KeyValueStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const auto it = values_.find(key);
    if (it != values_.end()) {
        if (const auto* text = std::get_if<std::string>(&it->second)) return *text;
        WarnUnreadable(key, it->second, "a text");
    }
    return std::string(defaultValue);
}

// The `true` makes Store treat an old number too large for int as unreadable and keep it aside.
void KeyValueStore::SetInt(std::string_view key, int value) { Store(key, KeyValue(std::int64_t{value}), true); }

void KeyValueStore::SetInt64(std::string_view key, std::int64_t value) { Store(key, KeyValue(value)); }

void KeyValueStore::SetString(std::string_view key, std::string_view value) {
    Store(key, KeyValue(std::in_place_type<std::string>, value));
}

void KeyValueStore::KeepAsideIfUnreadable(std::string_view key, const KeyValue& old, const KeyValue& value,
                                          bool asInt) {
    const auto* oldNumber = std::get_if<std::int64_t>(&old);
    // Unreadable means the other kind, or for SetInt a number outside int. If a key holds the text
    // "12" and SetInt writes 5, "12" moves to the kept key.
    const bool unreadable = old.index() != value.index() || (asInt && oldNumber && !FitsInt(*oldNumber));
    if (!unreadable) return;
    // The game could not read it, but the player or a newer version wrote it: keep it.
    const std::string kept = KeptKey(key);
    // The first kept value wins; a later unreadable one is only logged before it is replaced.
    if (values_.find(kept) != values_.end()) {
        Log::Warningf("KeyValueStore: replacing the unreadable {} of \"{}\" ('{}' already holds an older one)",
                      Shown(old), key, kept);
        return;
    }
    Log::Warningf("KeyValueStore: \"{}\" held {}, which the game cannot read; kept it as \"{}\"", key, Shown(old),
                  kept);
    // No MarkChanged here, because Store calls it after this returns.
    values_.emplace(kept, old);
}

bool KeyValueStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

// A copy kept aside under KeptKey stays; DeleteAll removes those too, since they live in the same
// map.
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

void KeyValueStore::Store(std::string_view key, KeyValue value, bool asInt) {
    auto it = values_.find(key);
    if (it != values_.end() && it->second == value) return;  // setting the same value each frame costs no save
    if (it != values_.end()) {
        KeepAsideIfUnreadable(key, it->second, value, asInt);
        // Looked up again because keeping the old value aside may have inserted into values_.
        it = values_.find(key);
    }
    // Only a warning: the bytes stay as given in memory, and the store goes ahead.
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

// A pending deadline is not pushed back, so steady changes cannot postpone a save for ever. With a
// flushDelay of 2 s, changes at 0, 1 and 1.9 s are all saved by the first Tick from 2 s on. After
// a failure the retry deadline holds in the same way.
void KeyValueStore::MarkChanged() {
    ++changeCount_;
    if (!dueAt_) dueAt_ = Clock::now() + options_.flushDelay;
}

bool KeyValueStore::Flush() {
    // Waiting first keeps two saves from running at once and stops an older snapshot from landing
    // over the newer values.
    if (inFlight_) CollectResult(true);
    if (!HasUnsavedChanges()) return true;
    const bool ok = SaveGuarded(values_);
    ApplyResult({changeCount_, ok});
    return ok;
}

void KeyValueStore::Tick() {
    // Does not block: while the writer is still busy, this tick does nothing more.
    if (inFlight_ && !CollectResult(false)) return;
    if (!HasUnsavedChanges()) return;
    const auto now = Clock::now();
    if (!dueAt_) dueAt_ = now + options_.flushDelay;
    if (now < *dueAt_) return;
    StartBackgroundSave();
}

void KeyValueStore::StartBackgroundSave() {
    // The thread starts with the first background save and is reused for later ones.
    if (!writer_.joinable()) {
        writer_ = std::jthread([this](std::stop_token stop) { WriterLoop(std::move(stop)); });
    }
    {
        const std::lock_guard lock(mutex_);
        // A full copy, so the game can go on changing values_ while the writer works.
        job_ = Job{values_, changeCount_};
    }
    jobReady_.notify_one();
    inFlight_ = true;
    // Cleared so that a change made during the save sets a fresh deadline.
    dueAt_.reset();
}

// With `wait`, a save must be in flight; otherwise no result would come and the wait would not
// end.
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

void KeyValueStore::ApplyResult(const JobResult& result) {
    if (!result.ok) {
        // Raised for the first failure in a row only, so retries do not repeat the notice.
        if (!saveFailing_) notice_ = Notice::SaveFailing;
        saveFailing_ = true;
        dueAt_ = Clock::now() + options_.retryDelay;
        return;
    }
    saveFailing_ = false;
    if (notice_ == Notice::SaveFailing) notice_ = Notice::None;
    // If the snapshot was taken at count 5 and two changes followed, this becomes 5, not 7, and
    // the deadline for those two stays.
    savedCount_ = result.generation;
    if (!HasUnsavedChanges()) dueAt_.reset();
}

// An exception leaving the writer thread would end the program, so it becomes a failed save that
// is retried like any other.
bool KeyValueStore::SaveGuarded(const KeyValueMap& values) {
    try {
        return file_.Save(values);
    } catch (const std::exception& e) {
        Log::Errorf("KeyValueStore: saving to '{}' failed: {}", file_.Folder(), e.what());
        return false;
    }
}

void KeyValueStore::WriterLoop(std::stop_token stop) {
    std::unique_lock lock(mutex_);
    // A job already posted when stop is requested is still written; the loop ends once stop is
    // requested and no job waits.
    while (jobReady_.wait(lock, stop, [this] { return job_.has_value(); })) {
        Job job = std::move(*job_);
        job_.reset();
        // Unlocked during the disk write so that Tick can check for a result without waiting for
        // it.
        lock.unlock();
        const bool ok = SaveGuarded(job.values);
        lock.lock();
        result_ = JobResult{job.generation, ok};
        jobDone_.notify_all();
    }
}

}  // namespace rg::platform
