/*
 * Exercises a store of named numbers and texts kept as JSON in one folder, mostly by closing and
 * reopening it and comparing what comes back with what was set. The tests work on real files in
 * throwaway folders; failures come from a file system wrapper passed in through the store's
 * options, and captured log lines show what the store reports. Some tests save with Flush, while
 * the background ones call Tick until the result shows on disk. The last test starts a separate
 * writer program again and again, kills it at random moments and checks that the folder still
 * loads with a value no older than the last one reported.
 */
#include "platform/KeyValueStore.h"

#include "platform/Log.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <random>
#include <sstream>
#include <thread>
#include <vector>

namespace rg::platform {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testing::HasSubstr;

// A fresh folder under the system temp folder, removed with everything in it.
class TempFolder {
public:
    TempFolder() {
        // mkdtemp writes the chosen name over the X's in place, so the pattern has to be a
        // writable string and not a literal.
        std::string pattern = (fs::temp_directory_path() / "rg-kv-XXXXXX").string();
        // The ASSERT macros return from the function, which a constructor does not allow, so the
        // failure is only recorded here and the test goes on.
        if (::mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "mkdtemp failed: " << ErrnoText(errno);
        path_ = pattern;
    }
    ~TempFolder() {
        std::error_code ec;
        // The error_code overload does not report a failed removal by throwing, which would end
        // the program from inside a destructor.
        fs::remove_all(path_, ec);
    }
    // A copy would delete the folder while the original still uses it.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    std::string Path() const { return path_.string(); }
    // Gives a string rather than a path, so the result can be joined straight into the log text a
    // test expects.
    std::string operator/(std::string_view name) const { return (path_ / name).string(); }
    // Names of the files in the folder that start with `prefix`, sorted.
    std::vector<std::string> FilesStartingWith(std::string_view prefix) const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(path_)) {
            const std::string name = entry.path().filename().string();
            // Searching backwards from position 0 can match at the very start only, which makes
            // this a "starts with" test.
            if (name.rfind(prefix, 0) == 0) names.push_back(name);
        }
        // Directory order is unspecified. Sorting lets two listings of the same files compare
        // equal.
        std::sort(names.begin(), names.end());
        return names;
    }

private:
    fs::path path_;
};

// A missing file gives an empty text, the same as an empty file. Tests that must tell the two
// apart check for existence themselves.
std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The stream is closed on return, so a store opened next sees the whole text.
void WriteText(const std::string& path, std::string_view text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

// The "Counter" a saved file holds, or nothing when the file is missing or holds none.
std::optional<std::int64_t> CounterIn(const std::string& path) {
    // The parse error is dropped: callers poll with this while the file may not exist yet, and a
    // missing file reads as empty text, which is not valid JSON.
    std::string error;
    const auto values = PrefsFile::Parse(ReadText(path), error);
    if (!values) return std::nullopt;
    const auto it = values->find("Counter");
    // The type is checked first because std::get throws when the variant holds the other type.
    if (it == values->end() || !std::holds_alternative<std::int64_t>(it->second)) return std::nullopt;
    return std::get<std::int64_t>(it->second);
}

// On failure the reason is recorded here and null is returned, so each caller follows with
// ASSERT_TRUE to stop before using the pointer.
std::unique_ptr<KeyValueStore> OpenStore(const std::string& folder, KeyValueStoreOptions options = {}) {
    auto opened = KeyValueStore::Open(folder, std::move(options));
    if (!opened.store) ADD_FAILURE() << "cannot open the store in " << folder << ": " << opened.error;
    // The store is a member of a local and not a local itself, so it would not be moved out
    // without the explicit move.
    return std::move(opened.store);
}

// The level and the fragment must match on the same line; a fragment spread over two lines is not
// found.
bool HasLine(CaptureLogSink& log, LogLevel level, std::string_view fragment) {
    for (const LogLine& line : log.Lines()) {
        if (line.level == level && line.text.find(fragment) != std::string::npos) return true;
    }
    return false;
}

int CountLevel(CaptureLogSink& log, LogLevel level) {
    int count = 0;
    for (const LogLine& line : log.Lines()) count += line.level == level ? 1 : 0;
    return count;
}

// The calls that can be made to fail and are counted. Creating folders, checking existence and
// reading pass straight through.
enum class FsOp { Open, Write, Sync, Close, Rename, Link, Remove, SyncDirectory };

// The real file system, except that chosen calls fail. A failing write first writes half of its
// data, as a full disk does.
class FaultyFileSystem final : public FileSystem {
public:
    // The nth call of `op` from now on fails with `error`, once.
    void FailNth(FsOp op, int nth, int error) {
        const std::lock_guard lock(mutex_);
        // A new fault replaces the one before it, so at most one is armed. Counting starts here:
        // calls made earlier do not use up `nth`.
        fault_ = Fault{op, nth, error, false};
    }
    void FailAlways(FsOp op, int error) {
        const std::lock_guard lock(mutex_);
        // Stays in force until another Fail call replaces it.
        fault_ = Fault{op, 1, error, true};
    }
    int Calls(FsOp op) const {
        const std::lock_guard lock(mutex_);
        const auto it = calls_.find(op);
        // Looks up with find because operator[] would insert an entry and cannot be used in a
        // const method.
        return it == calls_.end() ? 0 : it->second;
    }

    int EnsureDirectory(const std::string& path) override { return real_.EnsureDirectory(path); }
    bool Exists(const std::string& path) override { return real_.Exists(path); }
    int ReadFile(const std::string& path, std::string& contents) override { return real_.ReadFile(path, contents); }
    int OpenForWrite(const std::string& path, int& fd) override {
        // Set before the fault check, so an injected failure does not leave the caller with a
        // number that looks like an open file.
        fd = -1;
        if (const int error = Hit(FsOp::Open)) return error;
        return real_.OpenForWrite(path, fd);
    }
    int Write(int fd, std::string_view data) override {
        if (const int error = Hit(FsOp::Write)) {
            real_.Write(fd, data.substr(0, data.size() / 2));
            return error;
        }
        return real_.Write(fd, data);
    }
    int Sync(int fd) override {
        if (const int error = Hit(FsOp::Sync)) return error;
        return real_.Sync(fd);
    }
    int Close(int fd) override {
        // The fault is looked up first but the real close runs in both cases; returning early
        // would leak the descriptor in every test that fails a close.
        const int error = Hit(FsOp::Close);
        const int result = real_.Close(fd);  // released either way, as close(2) does
        return error ? error : result;
    }
    int Rename(const std::string& from, const std::string& to) override {
        // An injected failure returns before the real call, so the disk stays as it was. Link and
        // Remove behave the same way.
        if (const int error = Hit(FsOp::Rename)) return error;
        return real_.Rename(from, to);
    }
    int Link(const std::string& existing, const std::string& newPath) override {
        if (const int error = Hit(FsOp::Link)) return error;
        return real_.Link(existing, newPath);
    }
    int Remove(const std::string& path) override {
        if (const int error = Hit(FsOp::Remove)) return error;
        return real_.Remove(path);
    }
    int SyncDirectory(const std::string& path) override {
        if (const int error = Hit(FsOp::SyncDirectory)) return error;
        return real_.SyncDirectory(path);
    }

private:
    struct Fault {
        FsOp op;
        int remaining;
        int error;
        bool always;
    };

    // Returns 0 when the call may go ahead, otherwise the errno value to report. The call is
    // counted before the fault is looked at, so failed calls show up in Calls too.
    int Hit(FsOp op) {
        const std::lock_guard lock(mutex_);
        ++calls_[op];
        if (!fault_ || fault_->op != op) return 0;
        if (fault_->always) return fault_->error;
        // With FailNth(op, 3, error) the count goes 3 to 2 and 2 to 1, letting two calls pass,
        // then reaches 0 and the third fails.
        if (--fault_->remaining > 0) return 0;
        // Copied out first, since reset destroys the fault that holds it.
        const int error = fault_->error;
        fault_.reset();
        return error;
    }

    PosixFileSystem real_;
    // The store also saves from a writer thread, while the test thread arms faults and reads the
    // counts, so both fields below are touched under this lock.
    mutable std::mutex mutex_;
    std::map<FsOp, int> calls_;
    std::optional<Fault> fault_;
};

TEST(KeyValueStoreTest, ValuesSurviveARestart) {
    TempFolder dir;
    // Mixes multi-byte UTF-8 with characters JSON has to escape: quotes, newline, tab and
    // backslash.
    const std::string name = "Zo\xC3\xAB \xE7\x81\xAB\xE8\xBD\xA6 \"quoted\"\n\ttab\\";
    {
        auto store = OpenStore(dir.Path());
        ASSERT_TRUE(store);
        store->SetInt("CurrentLevel", 4);
        store->SetInt("CurrentLevel", 5);
        store->SetInt("CurrentCoin", 120);
        store->SetInt("Negative", -7);
        // A double holds whole numbers exactly only up to 2^53, so the two 64-bit limits would
        // come back changed if numbers passed through one.
        store->SetInt64("Big", std::numeric_limits<std::int64_t>::max());
        store->SetInt64("Small", std::numeric_limits<std::int64_t>::min());
        store->SetString("Name", name);
        store->SetString("Empty", "");
        store->SetString("Digits", "42");
        store->SetInt("Gone", 1);
        store->DeleteKey("Gone");
        // No Flush: closing the store saves what is pending.
    }
    ScopedLogCapture log;
    auto store = OpenStore(dir.Path());
    ASSERT_TRUE(store);
    EXPECT_EQ(store->GetInt("CurrentLevel"), 5);
    EXPECT_EQ(store->GetInt("CurrentCoin"), 120);
    EXPECT_EQ(store->GetInt("Negative"), -7);
    EXPECT_EQ(store->GetInt64("Big"), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(store->GetInt64("Small"), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(store->GetString("Name"), name);
    EXPECT_TRUE(store->HasKey("Empty"));
    // An empty text that was saved is a value, so the default must not take its place.
    EXPECT_EQ(store->GetString("Empty", "default"), "");
    EXPECT_EQ(store->GetString("Digits"), "42");
    EXPECT_EQ(store->GetInt("Digits", -1), -1) << "a text that looks like a number stays a text";
    EXPECT_FALSE(store->HasKey("Gone"));
    // Eight keys remain: CurrentLevel was set twice but counts once, and Gone was deleted before
    // the save.
    EXPECT_TRUE(HasLine(*log, LogLevel::Info, "loaded 8 saved values from '" + (dir / "prefs.json") + "'"));
    EXPECT_FALSE(store->HasUnsavedChanges());

    // Emptying the store has to last over a restart; the old values must not come back from the
    // backup.
    store->DeleteAll();
    ASSERT_TRUE(store->Flush());
    // Without this the new store would be opened before the assignment destroys the old one, and
    // two stores would share the folder for a moment.
    store.reset();
    store = OpenStore(dir.Path());
    ASSERT_TRUE(store);
    EXPECT_FALSE(store->HasKey("CurrentLevel"));
    EXPECT_FALSE(store->HasKey("Name"));
}

TEST(KeyValueStoreTest, FileIsAFlatJsonObjectAPersonCanEdit) {
    TempFolder dir;
    {
        auto store = OpenStore(dir.Path());
        ASSERT_TRUE(store);
        store->SetInt("CurrentLevel", 4);
        store->SetInt("CurrentCoin", 120);
        store->SetString("PlayerName", "Ann");
        ASSERT_TRUE(store->Flush());
    }
    const std::string text = ReadText(dir / "prefs.json");
    // Compared as parsed JSON, so key order and spacing do not matter here. The layout is checked
    // separately below.
    EXPECT_EQ(nlohmann::json::parse(text),
              nlohmann::json({{"CurrentLevel", 4}, {"CurrentCoin", 120}, {"PlayerName", "Ann"}}));
    EXPECT_THAT(text, HasSubstr("\n  \"CurrentCoin\": 120,\n")) << "one value per line";

    // Written only after the block above has closed its store, as an edit made by hand between two
    // runs would be.
    WriteText(dir / "prefs.json", R"({"CurrentLevel": 9, "PlayerName": "Bo", "Extra": -3})");
    auto store = OpenStore(dir.Path());
    ASSERT_TRUE(store);
    EXPECT_EQ(store->GetInt("CurrentLevel"), 9);
    EXPECT_EQ(store->GetString("PlayerName"), "Bo");
    EXPECT_EQ(store->GetInt("Extra"), -3);
    EXPECT_FALSE(store->HasKey("CurrentCoin"));
}

TEST(KeyValueStoreTest, ReadingAValueAsTheOtherTypeGivesTheDefault) {
    TempFolder dir;
    // Runs once on the live store and once after reloading, so a type that got lost in the file
    // would show in the second run. The trace tells which run failed.
    auto check = [](const KeyValueStore& store) {
        EXPECT_EQ(store.GetInt("Text", -1), -1);
        EXPECT_EQ(store.GetInt64("Text", -1), -1);
        EXPECT_EQ(store.GetString("Number", "fallback"), "fallback");
        EXPECT_EQ(store.GetInt("Number", -1), 12);
        // 2^40 is 1099511627776, far above the int limit of 2147483647. Cutting it to 32 bits
        // would give 0, so getting -1 shows the range is checked.
        EXPECT_EQ(store.GetInt("Huge", -1), -1) << "does not fit in an int";
        EXPECT_EQ(store.GetInt64("Huge", -1), std::int64_t{1} << 40);
        // Setting a text over a number replaces the type along with the value.
        EXPECT_EQ(store.GetInt("Switched", -1), -1);
        EXPECT_EQ(store.GetString("Switched"), "now text");
        EXPECT_EQ(store.GetInt("Missing", 3), 3);
        EXPECT_EQ(store.GetString("Missing", "none"), "none");
    };
    {
        auto store = OpenStore(dir.Path());
        ASSERT_TRUE(store);
        store->SetString("Text", "12");
        store->SetInt("Number", 12);
        store->SetInt64("Huge", std::int64_t{1} << 40);
        store->SetInt("Switched", 1);
        store->SetString("Switched", "now text");
        SCOPED_TRACE("in memory");
        check(*store);
    }
    auto reopened = OpenStore(dir.Path());
    ASSERT_TRUE(reopened);
    SCOPED_TRACE("after a restart");
    check(*reopened);
}

TEST(KeyValueStoreTest, InvalidUtf8TextIsSavedWithReplacementCharacters) {
    TempFolder dir;
    {
        ScopedLogCapture log;
        auto store = OpenStore(dir.Path());
        ASSERT_TRUE(store);
        // The literal is split because B is a hex digit: written together, the escape would
        // swallow it.
        store->SetString("Name", "A\xFF" "B");
        // The warning comes from SetString itself, before anything is saved.
        EXPECT_TRUE(HasLine(*log, LogLevel::Warning, "the text for \"Name\" is not valid UTF-8"));
        EXPECT_TRUE(store->Flush());
    }
    auto store = OpenStore(dir.Path());
    ASSERT_TRUE(store);
    // The three bytes are U+FFFD in UTF-8. The one bad byte becomes one replacement character and
    // its neighbours stay.
    EXPECT_EQ(store->GetString("Name"), "A\xEF\xBF\xBD" "B");
}

TEST(KeyValueStoreTest, LeftoverTemporaryFileIsRemovedAndNeverUsed) {
    {
        TempFolder dir;
        WriteText(dir / "prefs.json", R"({"Counter": 5})");
        // The closing brace is missing, as when a save is interrupted while writing.
        WriteText(dir / "prefs.json.tmp", R"({"Counter": 6)");
        ScopedLogCapture log;
        auto store = OpenStore(dir.Path());
        ASSERT_TRUE(store);
        EXPECT_EQ(store->GetInt("Counter"), 5);
        EXPECT_FALSE(fs::exists(dir / "prefs.json.tmp"));
        // A leftover is an ordinary result of a killed process, so it must not raise a warning.
        // The kill test at the end relies on this.
        EXPECT_EQ(CountLevel(*log, LogLevel::Warning), 0);
    }
    {
        TempFolder dir;  // a complete temporary file without a main file is still not the values
        WriteText(dir / "prefs.json.tmp", R"({"Counter": 9})");
        auto store = OpenStore(dir.Path());
        ASSERT_TRUE(store);
        EXPECT_FALSE(store->HasKey("Counter"));
        EXPECT_FALSE(fs::exists(dir / "prefs.json.tmp"));
    }
}

// `reason` is matched as a fragment of the warning, so it may stop before the end of the full
// message.
struct CorruptCase {
    const char* name;
    std::string contents;
    std::string reason;
    // GoogleTest finds this by argument-dependent lookup and prints the case's name instead of the
    // raw bytes of the struct.
    friend void PrintTo(const CorruptCase& c, std::ostream* os) { *os << c.name; }
};

class KeyValueStoreCorruptTest : public testing::TestWithParam<CorruptCase> {};

// Follows a bad main file the whole way: it is moved aside unchanged, the backup supplies the
// values, and the next flush writes them to a new main file.
TEST_P(KeyValueStoreCorruptTest, CorruptFileIsKeptAsideAndTheBackupUsed) {
    const CorruptCase& c = GetParam();
    TempFolder dir;
    WriteText(dir / "prefs.json", c.contents);
    WriteText(dir / "prefs.json.bak", R"({"Counter": 2})");

    ScopedLogCapture log;
    auto store = OpenStore(dir.Path());
    ASSERT_TRUE(store);
    EXPECT_EQ(store->GetInt("Counter"), 2);

    const auto kept = dir.FilesStartingWith("prefs.json.corrupt-");
    // Must stop the test on a mismatch, since kept[0] is read right after.
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(ReadText(dir / kept[0]), c.contents);
    EXPECT_FALSE(fs::exists(dir / "prefs.json"));
    // The opening parenthesis ties the reason to its place in the message; the closing one is left
    // out because the reason may be cut short.
    EXPECT_TRUE(HasLine(*log, LogLevel::Warning, "'" + (dir / "prefs.json") + "' is unusable (" + c.reason))
        << "warning lines must name the file and the problem";
    EXPECT_TRUE(HasLine(*log, LogLevel::Warning, "kept it as '" + (dir / kept[0]) + "'"));
    EXPECT_TRUE(HasLine(*log, LogLevel::Info, "loaded 1 saved values from the backup"));

    // The values from the backup go back into the main file; the kept copy stays.
    EXPECT_TRUE(store->HasUnsavedChanges());
    ASSERT_TRUE(store->Flush());
    EXPECT_EQ(CounterIn(dir / "prefs.json"), 2);
    // There was no main file to turn into a new backup, so the backup that rescued the values has
    // to survive this flush.
    EXPECT_EQ(CounterIn(dir / "prefs.json.bak"), 2);
    EXPECT_EQ(dir.FilesStartingWith("prefs.json.corrupt-"), kept);
}

// Positions count from 1. In Malformed, byte 20 is the closing quote of "Coin", the token that
// should not be there. Truncated has 14 bytes, so the error is at 15, one past the end. In
// DeeplyNested the brackets start at column 18, so column 49 is the 32nd; with the outer object
// that makes level 33, one over the limit. TooLarge is 2^64 - 1, above the signed 64-bit maximum.
INSTANTIATE_TEST_SUITE_P(
    , KeyValueStoreCorruptTest,
    testing::Values(
        CorruptCase{"Malformed", R"({"Counter": 1 "Coin": 2})", "invalid JSON at byte 20: parse error at line 1"},
        CorruptCase{"Truncated", R"({"Counter": 1,)", "invalid JSON at byte 15"},
        CorruptCase{"Empty", "", "invalid JSON at byte 1"},
        CorruptCase{"Array", "[1, 2]", "the top level is array, not an object"},
        CorruptCase{"Fraction", R"({"Counter": 1.5})",
                    "the value of \"Counter\" is 1.5, neither a whole number nor text"},
        CorruptCase{"Boolean", R"({"Sound": true})", "the value of \"Sound\" is true, neither"},
        CorruptCase{"Nested", R"({"A": {"B": 1}})", "the value of \"A\" is {\"B\":1}, neither"},
        CorruptCase{"TooLarge", R"({"Counter": 18446744073709551615})", "the value of \"Counter\" (18446744073709551615) is too large for a 64-bit whole number"},
        // Once crashed every start: describing the value recursed past the stack.
        CorruptCase{"DeeplyNested", "{\"CurrentLevel\": " + std::string(200000, '[') + std::string(200000, ']') + "}",
                    "line 1, column 49: nested deeper than 32 levels"},
        CorruptCase{"NumberPastADouble", R"({"Counter": 1e400})", "line 1, column 13: the number 1e400 is too large"}),
    [](const testing::TestParamInfo<CorruptCase>& info) { return info.param.name; });

TEST(KeyValueStoreTest, CorruptFileAndBackupGiveDefaultsAndBothAreKept) {
    TempFolder dir;
    // The two files are bad in different ways: this one is not JSON at all, while the backup is
    // valid JSON but not an object.
    WriteText(dir / "prefs.json", "{oops");
    WriteText(dir / "prefs.json.bak", "[]");
    {
        ScopedLogCapture log;
        auto store = OpenStore(dir.Path());
        ASSERT_TRUE(store);
        EXPECT_FALSE(store->HasKey("Counter"));
        // One warning for each of the two files. Starting from defaults is then logged as
        // information only.
        EXPECT_EQ(CountLevel(*log, LogLevel::Warning), 2);
        EXPECT_TRUE(HasLine(*log, LogLevel::Info, "no saved values in '" + dir.Path() + "', starting from defaults"));
    }
    const auto keptMain = dir.FilesStartingWith("prefs.json.corrupt-");
    // The two prefixes do not overlap: a kept backup has "bak" where a kept main file has
    // "corrupt", so neither list contains the other's files.
    const auto keptBackup = dir.FilesStartingWith("prefs.json.bak.corrupt-");
    ASSERT_EQ(keptMain.size(), 1u);
    ASSERT_EQ(keptBackup.size(), 1u);
    EXPECT_EQ(ReadText(dir / keptMain[0]), "{oops");
    EXPECT_EQ(ReadText(dir / keptBackup[0]), "[]");

    // A second corrupt file in the same second gets its own name; the older copy is untouched.
    WriteText(dir / "prefs.json", "{again");
    auto store = OpenStore(dir.Path());
    ASSERT_TRUE(store);
    const auto keptNow = dir.FilesStartingWith("prefs.json.corrupt-");
    ASSERT_EQ(keptNow.size(), 2u);
    // Which of the two names sorts first is not what is tested, so the contents are matched in any
    // order.
    std::vector<std::string> contents{ReadText(dir / keptNow[0]), ReadText(dir / keptNow[1])};
    EXPECT_THAT(contents, testing::UnorderedElementsAre("{oops", "{again"));
}

TEST(KeyValueStoreTest, UnusableFilesAreSetAsideAndThePlayerToldOnce) {
    struct Case {
        const char* name;
        std::function<void(const TempFolder&)> make;
        const char* reason;
    };
    // The Huge file is 5 << 20, or 5242880, spaces. It is not valid JSON either, so a warning
    // about its size shows that the limit is applied before parsing.
    const std::vector<Case> cases = {
        // A FIFO once hung the start; /dev/zero read until memory ran out.
        {"Fifo", [](const TempFolder& dir) { ASSERT_EQ(::mkfifo((dir / "prefs.json").c_str(), 0644), 0); },
         "not a regular file"},
        {"EndlessDevice", [](const TempFolder& dir) { fs::create_symlink("/dev/zero", dir / "prefs.json"); },
         "not a regular file"},
        {"Huge", [](const TempFolder& dir) { WriteText(dir / "prefs.json", std::string(5 << 20, ' ')); },
         "larger than the limit"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder dir;
        c.make(dir);
        // A new capture for each case, so a warning from an earlier case cannot satisfy this one.
        ScopedLogCapture log;
        auto store = OpenStore(dir.Path());
        ASSERT_TRUE(store);
        EXPECT_TRUE(HasLine(*log, LogLevel::Warning, c.reason));
        EXPECT_EQ(dir.FilesStartingWith("prefs.json.corrupt-").size(), 1u);
        // The folder has no backup, so the values are gone and the player has to hear of it. The
        // notice stays pending until NoticeShown is called.
        EXPECT_EQ(store->PendingNotice(), KeyValueStore::Notice::StartedFromDefaults);
        store->NoticeShown();
        EXPECT_EQ(store->PendingNotice(), KeyValueStore::Notice::None);
    }
    TempFolder dir;  // the backup rescued the values: nothing to tell
    WriteText(dir / "prefs.json", "{oops");
    WriteText(dir / "prefs.json.bak", R"({"Counter": 2})");
    auto store = OpenStore(dir.Path());
    ASSERT_TRUE(store);
    EXPECT_EQ(store->PendingNotice(), KeyValueStore::Notice::None);
}

TEST(KeyValueStoreTest, ValueOfTheWrongTypeIsKeptAsideWithAWarning) {
    TempFolder dir;
    // The file is valid and loads; the mismatch shows only when a key is read as the other type.
    // 4294967296 is 2^32, which fits a 64-bit number but not an int.
    WriteText(dir / "prefs.json", R"({"CurrentLevel": "5", "CurrentCoin": 4294967296, "Name": 3})");
    {
        ScopedLogCapture log;
        auto store = OpenStore(dir.Path());
        ASSERT_TRUE(store);
        EXPECT_EQ(store->GetInt("CurrentLevel", 1), 1);
        // The repeated read is deliberate: four reads of three keys must give three warnings.
        EXPECT_EQ(store->GetInt("CurrentLevel", 1), 1);
        EXPECT_EQ(store->GetInt("CurrentCoin", 0), 0);
        EXPECT_EQ(store->GetString("Name", "x"), "x");
        EXPECT_EQ(CountLevel(*log, LogLevel::Warning), 3) << "one warning per key, not per read";
        EXPECT_TRUE(HasLine(*log, LogLevel::Warning, "\"CurrentLevel\" holds \"5\", not a whole number"));
        // Setting a key whose stored value had the wrong type first moves the old value to the key
        // with ".kept" added, so a hand-made mistake is not lost.
        store->SetInt("CurrentLevel", 2);
        store->SetInt("CurrentLevel", 3);  // the first kept value is not replaced by the game's own
        store->SetInt("CurrentCoin", 10);
        store->SetString("Name", "ok");
        EXPECT_TRUE(HasLine(*log, LogLevel::Warning, "kept it as \"CurrentLevel.kept\""));
        ASSERT_TRUE(store->Flush());
    }
    auto store = OpenStore(dir.Path());
    ASSERT_TRUE(store);
    EXPECT_EQ(store->GetInt("CurrentLevel"), 3);
    // Kept values retain their own type: the text "5" is read back as text, the two numbers as
    // numbers.
    EXPECT_EQ(store->GetString("CurrentLevel.kept"), "5");
    EXPECT_EQ(store->GetInt64("CurrentCoin.kept"), std::int64_t{4294967296});
    EXPECT_EQ(store->GetInt64("Name.kept"), 3);
}

TEST(KeyValueStoreTest, OpenReportsAFolderThatCannotBeUsed) {
    TempFolder dir;
    // A plain file in the middle of the path gives ENOTDIR for root as well, whereas a folder
    // closed off by permissions would not stop a test run as root.
    WriteText(dir / "blocker", "a file, not a folder");
    {
        ScopedLogCapture log;
        const auto opened = KeyValueStore::Open(dir / "blocker/data");
        EXPECT_FALSE(opened.store);
        EXPECT_THAT(opened.error, HasSubstr("'" + (dir / "blocker/data") + "'"));
        EXPECT_THAT(opened.error, HasSubstr(ErrnoText(ENOTDIR)));
        EXPECT_TRUE(HasLine(*log, LogLevel::Error, opened.error));
    }
    // Neither "new" nor "nested" exists yet, so opening has to create the parent folders too.
    auto store = OpenStore(dir / "new/nested");
    ASSERT_TRUE(store);
    EXPECT_TRUE(fs::is_directory(dir / "new/nested"));
}

TEST(KeyValueStoreTest, WithoutHardLinksTheBackupIsCopiedAndCorruptFilesRenamed) {
    TempFolder dir;
    auto files = std::make_shared<FaultyFileSystem>();
    // Armed before the store is opened, because setting a corrupt file aside already happens while
    // opening.
    files->FailAlways(FsOp::Link, EPERM);
    WriteText(dir / "prefs.json", "{oops");
    // The test keeps its own shared pointer, so it can arm faults and read counts while the store
    // uses the same object.
    auto store = OpenStore(dir.Path(), {files});
    ASSERT_TRUE(store);
    EXPECT_EQ(dir.FilesStartingWith("prefs.json.corrupt-").size(), 1u);

    store->SetInt("Counter", 1);
    ASSERT_TRUE(store->Flush());
    // The first flush found no main file to back up. This second one does, and must copy the value
    // 1 since linking fails.
    store->SetInt("Counter", 2);
    ASSERT_TRUE(store->Flush());
    EXPECT_EQ(CounterIn(dir / "prefs.json"), 2);
    EXPECT_EQ(CounterIn(dir / "prefs.json.bak"), 1);
    EXPECT_FALSE(fs::exists(dir / "prefs.json.tmp"));
}

struct FaultCase {
    const char* name;
    FsOp op;
    int error;
    std::string step;          // in the error line
    std::int64_t counterLeft;  // what a restart finds after the failed flush
    friend void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name; }
};

class KeyValueStoreFaultTest : public testing::TestWithParam<FaultCase> {};

// Fails one step of a flush, looks at the folder as a restart would find it, then flushes again
// with the fault used up.
TEST_P(KeyValueStoreFaultTest, FailedFlushKeepsThePreviousValuesAndALaterFlushSucceeds) {
    const FaultCase& c = GetParam();
    TempFolder dir;
    auto files = std::make_shared<FaultyFileSystem>();
    auto store = OpenStore(dir.Path(), {files});
    ASSERT_TRUE(store);
    store->SetInt("Counter", 1);
    ASSERT_TRUE(store->Flush());
    // Two flushes are needed before the fault: the first makes the main file and the second the
    // backup. Without a backup there would be no old one to remove, and the case for that step
    // would test nothing.
    store->SetInt("Counter", 2);
    store->SetString("Name", "two");
    ASSERT_TRUE(store->Flush());

    // Armed after the preparing flushes, so the first matching call of the next flush is the one
    // that fails.
    files->FailNth(c.op, 1, c.error);
    store->SetInt("Counter", 3);
    store->SetString("Name", "three");
    {
        ScopedLogCapture log;
        EXPECT_FALSE(store->Flush());
        EXPECT_TRUE(HasLine(*log, LogLevel::Error, "saving failed while " + c.step));
        EXPECT_TRUE(HasLine(*log, LogLevel::Error, ErrnoText(c.error)));
    }
    EXPECT_TRUE(store->HasUnsavedChanges());
    EXPECT_FALSE(fs::exists(dir / "prefs.json.tmp"));
    {
        ScopedLogCapture log;
        // Opened while the first store is still alive, and without the faulty file system, so it
        // shows just what is on disk.
        auto restarted = OpenStore(dir.Path());
        ASSERT_TRUE(restarted);
        EXPECT_EQ(restarted->GetInt("Counter"), c.counterLeft);
        // Counter and Name were changed together, so they must come from the same save.
        EXPECT_EQ(restarted->GetString("Name"), c.counterLeft == 2 ? "two" : "three");
        EXPECT_EQ(CountLevel(*log, LogLevel::Warning), 0);
        EXPECT_FALSE(restarted->HasUnsavedChanges());
    }

    // No value is set again: the changes of the failed flush must still be pending for this to
    // write 3.
    ASSERT_TRUE(store->Flush());
    EXPECT_FALSE(store->HasUnsavedChanges());
    EXPECT_EQ(CounterIn(dir / "prefs.json"), 3);
    // After most faults the main file still held 2, which now becomes the backup. After SyncFolder
    // it already held 3, so the backup holds 3 as well.
    EXPECT_EQ(CounterIn(dir / "prefs.json.bak"), c.counterLeft) << "the backup holds the values before the flush";
}

// Fragments such as "creating '" stop at the opening quote, so the path of the temporary folder,
// different on each run, need not be matched.
INSTANTIATE_TEST_SUITE_P(
    , KeyValueStoreFaultTest,
    testing::Values(FaultCase{"RemoveOldBackup", FsOp::Remove, EACCES, "removing the old backup", 2},
                    FaultCase{"LinkBackup", FsOp::Link, EIO, "keeping the previous values as the backup", 2},
                    FaultCase{"CreateTemporary", FsOp::Open, EACCES, "creating '", 2},
                    FaultCase{"Write", FsOp::Write, ENOSPC, "writing '", 2},
                    FaultCase{"Sync", FsOp::Sync, EIO, "syncing '", 2},
                    FaultCase{"Close", FsOp::Close, EIO, "closing '", 2},
                    FaultCase{"Rename", FsOp::Rename, EIO, "renaming the temporary file over", 2},
                    // The rename is done, so the new values are in place; the folder sync is redone.
                    FaultCase{"SyncFolder", FsOp::SyncDirectory, EIO, "syncing the folder", 3}),
    [](const testing::TestParamInfo<FaultCase>& info) { return info.param.name; });

// Calls Tick as a frame loop would until `done` holds or the time is up.
template <typename Done>
bool TickUntil(KeyValueStore& store, Done done, std::chrono::milliseconds limit = 3000ms) {
    // The steady clock is not moved by changes to the system time, which could otherwise cut the
    // wait short or stretch it.
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < deadline) {
        // Tick comes before the check because the state a caller waits for may change only inside
        // it, such as taking note of a finished save.
        store.Tick();
        if (done()) return true;
        std::this_thread::sleep_for(5ms);
    }
    return false;
}

TEST(KeyValueStoreTest, ChangesReachTheDiskWithinAboutASecondWithoutFlush) {
    TempFolder dir;
    auto files = std::make_shared<FaultyFileSystem>();
    auto store = OpenStore(dir.Path(), {files});
    ASSERT_TRUE(store);
    for (int frame = 0; frame < 100; ++frame) store->Tick();
    EXPECT_EQ(files->Calls(FsOp::Open), 0) << "nothing changed, nothing written";

    // Fifty changes spread over at least 50 ms. Saving each one would need 50 renames, well over
    // the limit of 10 checked below.
    for (int i = 1; i <= 50; ++i) {
        store->SetInt("Counter", i);
        store->Tick();
        std::this_thread::sleep_for(1ms);
    }
    // The file may be missing or replaced during this read. A missing file gives no value, and a
    // rename swaps the whole file, so the check sees an old save or the new one but no mixture.
    EXPECT_TRUE(TickUntil(*store, [&] { return CounterIn(dir / "prefs.json") == 50; }));
    // Waited for separately: the file shows 50 from the rename on, while the store still has to
    // sync the folder and take note of the result.
    EXPECT_TRUE(TickUntil(*store, [&] { return !store->HasUnsavedChanges(); }));
    EXPECT_LT(files->Calls(FsOp::Rename), 10) << "changes are batched, not written one by one";
}

TEST(KeyValueStoreTest, FailedBackgroundSaveIsRetried) {
    TempFolder dir;
    auto files = std::make_shared<FaultyFileSystem>();
    KeyValueStoreOptions options;
    options.fileSystem = files;
    // Short enough for the retry to fall well within the 3000 ms TickUntil allows.
    options.retryDelay = 100ms;
    auto store = OpenStore(dir.Path(), options);
    ASSERT_TRUE(store);
    files->FailNth(FsOp::Rename, 1, EIO);
    ScopedLogCapture log;
    store->SetInt("Counter", 7);
    EXPECT_TRUE(TickUntil(*store, [&] { return !store->HasUnsavedChanges(); }));
    // One failed rename and one that worked; injected failures are counted as calls too.
    EXPECT_EQ(files->Calls(FsOp::Rename), 2);
    EXPECT_TRUE(HasLine(*log, LogLevel::Error, "saving failed while renaming"));
    EXPECT_EQ(CounterIn(dir / "prefs.json"), 7);
}

TEST(KeyValueStoreTest, FailingSavesTellThePlayerOnceAndKeepTrying) {
    TempFolder dir;
    auto files = std::make_shared<FaultyFileSystem>();
    KeyValueStoreOptions options;
    options.fileSystem = files;
    options.retryDelay = 50ms;
    auto store = OpenStore(dir.Path(), options);
    ASSERT_TRUE(store);
    files->FailAlways(FsOp::Write, ENOSPC);
    ScopedLogCapture log;
    store->SetInt("Counter", 1);
    EXPECT_FALSE(store->Flush());
    EXPECT_EQ(store->PendingNotice(), KeyValueStore::Notice::SaveFailing);
    // Marks the message as delivered, which is what keeps the next failure from raising it again.
    store->NoticeShown();
    store->SetInt("Counter", 2);
    EXPECT_FALSE(store->Flush());
    EXPECT_EQ(store->PendingNotice(), KeyValueStore::Notice::None) << "told once while it keeps failing";
    // Replaces the standing fault with one a million writes away, which this test does not reach.
    files->FailNth(FsOp::Write, 1000000, ENOSPC);  // the disk has room again
    // The value 2 is still pending from the failed flush, so ticking alone must get it written.
    EXPECT_TRUE(TickUntil(*store, [&] { return !store->HasUnsavedChanges(); }));
    EXPECT_EQ(CounterIn(dir / "prefs.json"), 2);
    // A new failure after a success is news again.
    files->FailAlways(FsOp::Write, ENOSPC);
    store->SetInt("Counter", 3);
    EXPECT_FALSE(store->Flush());
    EXPECT_EQ(store->PendingNotice(), KeyValueStore::Notice::SaveFailing);
}

TEST(KeyValueStoreTest, FlushWaitsForABackgroundSaveAndWritesLaterChanges) {
    TempFolder dir;
    KeyValueStoreOptions options;
    // With no delay, the first Tick after a change starts a save at once.
    options.flushDelay = 0ms;
    auto store = OpenStore(dir.Path(), options);
    ASSERT_TRUE(store);
    store->SetInt("Counter", 1);
    store->Tick();  // hands the values to the writer thread
    store->SetInt("Counter", 2);
    // The save of 1 may still be running. A flush that only waited for it would leave 1 on disk,
    // and one that did not wait could have its 2 overwritten by the older save.
    ASSERT_TRUE(store->Flush());
    EXPECT_FALSE(store->HasUnsavedChanges());
    EXPECT_EQ(CounterIn(dir / "prefs.json"), 2);
}

// A file descriptor closed on scope exit.
class UniqueFd {
public:
    // -1 means nothing is owned, and the destructor then closes nothing.
    explicit UniqueFd(int fd = -1) : fd_(fd) {}
    ~UniqueFd() {
        if (fd_ >= 0) ::close(fd_);
    }
    // Two owners would close the number twice, and by the second time it may belong to another
    // open file.
    UniqueFd(const UniqueFd&) = delete;
    UniqueFd& operator=(const UniqueFd&) = delete;
    int Get() const { return fd_; }

private:
    int fd_;
};

// kv_writer running as a child, its stdout on a pipe. Killed and reaped at the latest on scope exit.
class WriterProcess {
public:
    WriterProcess(const std::string& program, const std::string& folder) {
        std::array<int, 2> fds{-1, -1};
        // The close-on-exec flag keeps both pipe ends out of the new program; the copy dup2 makes
        // as stdout does not inherit the flag and stays open. If the pipe cannot be made, Started
        // reports false.
        if (::pipe2(fds.data(), O_CLOEXEC) != 0) return;
        output_ = std::make_unique<UniqueFd>(fds[0]);
        // Closes the parent's write end when the constructor returns. While the parent held it,
        // the pipe would stay open after the child's death and ReadToEnd would run into its time
        // limit.
        const UniqueFd writeEnd(fds[1]);
        // Built before the fork so that the child has nothing left to prepare. execv does not
        // change the strings, which is why casting away const is fine.
        std::array<char*, 3> argv{const_cast<char*>(program.c_str()), const_cast<char*>(folder.c_str()), nullptr};
        pid_ = ::fork();
        if (pid_ == 0) {
            // Only async-signal-safe calls between fork and exec.
            ::dup2(fds[1], STDOUT_FILENO);
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
    }
    ~WriterProcess() {
        // The test for a positive pid matters: with -1, kill would signal every process the user
        // is allowed to signal.
        if (pid_ > 0 && !reaped_) {
            ::kill(pid_, SIGKILL);
            // The killed child stays a zombie until it is waited for.
            Reap(5000ms);
        }
    }
    WriterProcess(const WriterProcess&) = delete;
    WriterProcess& operator=(const WriterProcess&) = delete;

    bool Started() const { return pid_ > 0 && output_; }
    // Call only after Started returned true and before Reap: the pid is -1 without a child, and
    // the system may reuse the number once the child is reaped.
    void Kill() const { ::kill(pid_, SIGKILL); }

    // Reads output until a whole line has come, the pipe closes, or the time is up.
    void ReadFirstLine(std::chrono::milliseconds limit) {
        // One deadline for the whole wait, so output arriving in small pieces cannot extend the
        // limit.
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (!closed_ && output_text_.find('\n') == std::string::npos && ReadSome(deadline)) {}
    }
    // Reads until the pipe closes (the child is gone) or the time is up; false on time-out.
    bool ReadToEnd(std::chrono::milliseconds limit) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        // Also collects what the child wrote before it was killed but nobody had read yet.
        // LastReported needs those lines to know the newest value.
        while (!closed_ && ReadSome(deadline)) {}
        return closed_;
    }
    // The exit status, or nothing when the child did not end in time.
    std::optional<int> Reap(std::chrono::milliseconds limit) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        for (;;) {
            int status = 0;
            // WNOHANG returns 0 at once while the child is running, which lets the loop keep to
            // its deadline.
            const pid_t result = ::waitpid(pid_, &status, WNOHANG);
            // Errors other than EINTR end the wait as well, with the status still 0. The kill test
            // does not accept that, as 0 is not the status of a process ended by a signal.
            if (result == pid_ || (result < 0 && errno != EINTR)) {
                reaped_ = true;
                return status;
            }
            if (std::chrono::steady_clock::now() >= deadline) return std::nullopt;
            std::this_thread::sleep_for(1ms);
        }
    }
    // The last value the child printed as a whole line.
    std::optional<std::int64_t> LastReported() const {
        // For "7\n8\n9" the last newline is at index 3, the one before it at 1, so the text from 2
        // up to 3 gives 8. The trailing 9 is ignored because it may be the start of a longer
        // number.
        const auto end = output_text_.rfind('\n');
        if (end == std::string::npos) return std::nullopt;
        const std::string_view complete(output_text_.data(), end);
        const auto newline = complete.rfind('\n');
        const std::size_t first = newline == std::string_view::npos ? 0 : newline + 1;
        std::int64_t value = 0;
        const auto [ptr, ec] = std::from_chars(output_text_.data() + first, output_text_.data() + end, value);
        // The whole line has to be a number; any other output on the last line gives no value.
        if (ec != std::errc() || ptr != output_text_.data() + end) return std::nullopt;
        return value;
    }
    const std::string& Output() const { return output_text_; }

private:
    bool ReadSome(std::chrono::steady_clock::time_point deadline) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        // Less than a millisecond rounds to 0 and counts as time up. A negative value must not
        // reach poll, which would then wait without limit.
        if (left.count() <= 0) return false;
        // poll reports a closed write end even though only POLLIN is asked for, so the child's
        // death wakes it too.
        pollfd request{output_->Get(), POLLIN, 0};
        const int ready = ::poll(&request, 1, static_cast<int>(left.count()));
        // After an interruption by a signal, true lets the caller's loop come back with the
        // remaining time worked out anew.
        if (ready < 0) return errno == EINTR;
        if (ready == 0) return false;
        char buffer[4096];
        const ssize_t n = ::read(output_->Get(), buffer, sizeof buffer);
        if (n < 0) return errno == EINTR || errno == EAGAIN;
        // Zero bytes means no writer is left. The append below then adds nothing.
        if (n == 0) closed_ = true;
        output_text_.append(buffer, static_cast<std::size_t>(n));
        return true;
    }

    pid_t pid_ = -1;
    bool reaped_ = false;
    bool closed_ = false;
    std::unique_ptr<UniqueFd> output_;
    std::string output_text_;
};

TEST(KeyValueStoreKillTest, KilledWriterNeverLosesAReportedValue) {
    const std::string program = RG_KV_WRITER_PATH;
    ASSERT_TRUE(fs::exists(program)) << program;
    TempFolder dir;
    // The seed is shown on failure. Using it again repeats the delays, but the exact moment of
    // each kill still depends on scheduling.
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> delayUs(0, 15000);

    constexpr int kIterations = 300;
    // All rounds use the same folder, so each child starts from what the one before it left.
    std::int64_t onDisk = 0;  // what the last check found
    int killedWhileWriting = 0;
    for (int i = 0; i < kIterations; ++i) {
        SCOPED_TRACE("iteration " + std::to_string(i));
        std::optional<std::int64_t> reported;
        {
            // The inner block makes sure the child is gone before the test opens its own store on
            // the folder.
            WriterProcess child(program, dir.Path());
            ASSERT_TRUE(child.Started()) << ErrnoText(errno);
            // Most kills land in the write loop; every fourth may also hit start-up and loading.
            if (i % 4 != 0) child.ReadFirstLine(5000ms);
            std::this_thread::sleep_for(std::chrono::microseconds(delayUs(random)));
            child.Kill();
            ASSERT_TRUE(child.ReadToEnd(5000ms)) << "the child's output did not close";
            const auto status = child.Reap(5000ms);
            ASSERT_TRUE(status) << "the child did not end";
            ASSERT_TRUE(WIFSIGNALED(*status) && WTERMSIG(*status) == SIGKILL)
                << "kv_writer ended on its own with status " << *status << ", output:\n" << child.Output();
            reported = child.LastReported();
            if (reported) ++killedWhileWriting;
        }

        ScopedLogCapture log;
        // Opened after the capture starts, so that messages logged while loading are seen by the
        // checks below.
        auto store = OpenStore(dir.Path());
        ASSERT_TRUE(store);
        ASSERT_EQ(CountLevel(*log, LogLevel::Warning) + CountLevel(*log, LogLevel::Error), 0)
            << "a killed save must leave loadable values";
        ASSERT_FALSE(HasLine(*log, LogLevel::Info, "from the backup")) << "the main file is always in place";
        const std::int64_t counter = store->GetInt64("Counter", 0);
        // The writer saves Mirror as the negative of Counter. A file put together from two saves
        // would break the pair; before the first save both are 0 and still agree.
        ASSERT_EQ(store->GetInt64("Mirror", 0), -counter) << "the saved file mixes two saves";
        if (fs::exists(dir / "prefs.json.bak")) {
            std::string error;
            // Parsed here as well, because CounterIn drops the error text that explains a torn
            // file.
            const auto backup = PrefsFile::Parse(ReadText(dir / "prefs.json.bak"), error);
            ASSERT_TRUE(backup) << "the backup is torn: " << error;
            const auto previous = CounterIn(dir / "prefs.json.bak");
            ASSERT_TRUE(previous && *previous <= counter) << "the backup holds a later save than the file";
        }
        // With 40 on disk before and 43 reported, the file must now hold 43 or 44. A child killed
        // before it reported anything leaves the floor at 40, so 40 or 41 is accepted.
        const std::int64_t floor = std::max(onDisk, reported.value_or(0));
        // At most the one flush that was under way when the kill came can be ahead of the report.
        ASSERT_GE(counter, floor);
        ASSERT_LE(counter, floor + 1);
        onDisk = counter;
    }
    // Of the 300 rounds, 225 wait for a first line before the kill. Requiring more than 150 with a
    // report guards against a run that passes because the children hardly wrote anything.
    EXPECT_GT(killedWhileWriting, kIterations / 2) << "most kills should interrupt the write loop";
}

}  // namespace
}  // namespace rg::platform
