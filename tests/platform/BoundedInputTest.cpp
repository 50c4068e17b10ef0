/*
 * Checks that input from outside is refused early and with a clear reason. JSON text is scanned
 * for excessive depth, number size and entry counts, first directly and then through
 * ParseJsonText, which must report the same problems with file and position. File reading is tried
 * on real files, a pipe and a device in a temporary directory or under /dev, and quit signals are
 * raised in the test process itself.
 */
#include "platform/BoundedInput.h"

#include "platform/JsonReader.h"
#include "platform/QuitSignals.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <fstream>

namespace rg::platform {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;

struct LimitCase {
    const char* name;
    std::string text;
    std::optional<std::string> problem;  // "line:column: what", or none
};

// Nested(2) is "[[]]". The depth must not be negative, as the cast would turn it into a huge
// length.
std::string Nested(int depth) { return std::string(static_cast<std::size_t>(depth), '[') + std::string(static_cast<std::size_t>(depth), ']'); }

// Entry k stands at column 2k, since every entry after the first brings a comma. The 1001st is
// therefore at column 2002, the place expected below.
std::string ListOf(int count) {
    std::string text = "[";
    for (int i = 0; i < count; ++i) text += i == 0 ? "1" : ",1";
    return text + "]";
}

TEST(JsonLimits, FindsWhatThePlayerOrDesignerCannotMean) {
    // Positions mark the first offending character. In TooDeepInsideAnObject the object is level
    // 1, so the 32nd bracket is level 33; seven characters precede the brackets on that line,
    // giving column 39.
    const std::vector<LimitCase> cases = {
        {"Plain", R"({"a": [1, 2.5, -3e10, "x\"[[[", true, null], "b": {}})", std::nullopt},
        {"DeepestAllowed", Nested(32), std::nullopt},
        {"TooDeep", Nested(33), "1:33: nested deeper than 32 levels"},
        {"TooDeepInsideAnObject", "{\n  \"a\": " + Nested(40) + "}", "2:39: nested deeper than 32 levels"},
        {"BracketsInTextsDoNotCount", "[\"" + std::string(100, '[') + "\"]", std::nullopt},
        {"NumberPastADouble", "{\"hp\": 1e400}", "1:8: the number 1e400 is too large"},
        {"NegativePastADouble", "[-1e309]", "1:2: the number -1e309 is too large"},
        {"TinyNumberIsZero", "[1e-400]", std::nullopt},
        {"MostItems", ListOf(1000), std::nullopt},
        {"TooManyItems", ListOf(1001), "1:2002: more than 1000 entries in one list or object"},
        {"MembersCountOnce", "{\"a\": 1, \"b\": [], \"c\": \"x\"}", std::nullopt},
    };
    for (const LimitCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto problem = FindJsonLimitProblem(c.text);
        if (!c.problem) {
            EXPECT_FALSE(problem) << problem->what;
            continue;
        }
        // Stops this test before a missing problem is dereferenced.
        ASSERT_TRUE(problem);
        const LineColumn at = LineColumnOf(c.text, problem->offset);
        EXPECT_EQ(std::to_string(at.line) + ":" + std::to_string(at.column) + ": " + problem->what, *c.problem);
    }
}

TEST(JsonLimits, EveryDesignerFileReaderReportsThemWithTheirPlace) {
    DataErrors errors;
    EXPECT_FALSE(ParseJsonText("{\n \"x\": 1e400\n}", "tuning.json", errors));
    EXPECT_FALSE(ParseJsonText(Nested(5000), "levels.json", errors));
    EXPECT_THAT(errors, testing::ElementsAre("tuning.json:2:7: the number 1e400 is too large",
                                             "levels.json:1:33: nested deeper than 32 levels"));
}

class TempDir {
public:
    TempDir() {
        // mkdtemp replaces the X's in place, so the pattern must be a writable string and is
        // stored only afterwards.
        std::string pattern = (fs::temp_directory_path() / "rg-bounded-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "mkdtemp failed";
        path_ = pattern;
    }
    ~TempDir() {
        // The error_code overload reports a failed removal without throwing a filesystem error
        // from the destructor.
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    std::string operator/(std::string_view name) const { return (path_ / name).string(); }

private:
    fs::path path_;
};

TEST(BoundedFile, ReadsRegularFilesWithinTheLimitOnly) {
    TempDir dir;
    // The temporary stream closes at the end of the statement, so the contents are on file before
    // they are read.
    std::ofstream(dir / "small.json") << "{}";
    std::ofstream(dir / "big.json") << std::string(100, 'x');
    // Opening a pipe with no writer for plain reading would wait forever.
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0644), 0);
    std::string contents;
    EXPECT_EQ(ReadBoundedFile(dir / "small.json", contents, 10), 0);
    EXPECT_EQ(contents, "{}");
    EXPECT_EQ(ReadBoundedFile(dir / "big.json", contents, 10), EFBIG);
    EXPECT_EQ(ReadErrorText(EFBIG, 10), "larger than the limit of 10 bytes");
    // Neither may block or read without end.
    EXPECT_EQ(ReadBoundedFile(dir / "fifo", contents), EINVAL);
    // The device yields endless bytes, so its size cannot tell where to stop.
    EXPECT_EQ(ReadBoundedFile("/dev/zero", contents), EINVAL);
    EXPECT_EQ(ReadErrorText(EINVAL), "not a regular file");
    EXPECT_EQ(ReadBoundedFile(dir / "missing", contents), ENOENT);

    DataErrors errors;
    EXPECT_FALSE(ReadJsonFile(dir / "fifo", "sounds.json", errors));
    EXPECT_THAT(errors, testing::ElementsAre(HasSubstr("not a regular file")));
}

TEST(QuitSignals, HangUpQuitsLikeTerminate) {
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(signal);
        // Must be alive before the raise, because the default action of these signals ends the
        // process.
        QuitSignals handlers;
        QuitSignals::Reset();
        // raise returns only after the handler has run, so the results can be checked at once.
        ASSERT_EQ(std::raise(signal), 0);
        EXPECT_TRUE(QuitSignals::Requested());
        EXPECT_EQ(QuitSignals::Signal(), signal);
        QuitSignals::Reset();
    }
}

}  // namespace
}  // namespace rg::platform
