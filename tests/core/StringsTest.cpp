// The string tables: the language picked from the locale, the saved choice and the flag; lookups
// and fills; and the check that keeps both tables in step.
#include "CoreTestSupport.h"

#include "core/GamePrefs.h"
#include "core/Strings.h"
#include "progression/AbilityType.h"

#include "platform/Log.h"
#include "platform/Paths.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

namespace rg {
namespace {

namespace fs = std::filesystem;

// The first variable that is set and not empty decides alone, even when it names no language: C
// and POSIX give English although LANG says Chinese. A locale for Chinese of either region gives
// Chinese, and the others tried here give English.
TEST(Strings, TheLocaleFirstSetOfLcAllLcMessagesAndLangPicksTheLanguage) {
    struct Case {
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        Language expected;
    };
    const Case cases[] = {
        {nullptr, nullptr, "zh_CN.UTF-8", Language::Chinese},
        {nullptr, nullptr, "zh_TW", Language::Chinese},
        {nullptr, nullptr, "en_US.UTF-8", Language::English},
        {nullptr, nullptr, "de_DE.UTF-8", Language::English},
        {"C", nullptr, "zh_CN.UTF-8", Language::English},         // LC_ALL wins
        {"", "zh_CN.UTF-8", "en_GB.UTF-8", Language::Chinese},   // an empty one is skipped
        {nullptr, "POSIX", "zh_CN.UTF-8", Language::English},
        {nullptr, nullptr, nullptr, Language::English},
        {nullptr, nullptr, "", Language::English},
    };
    for (const Case& c : cases) {
        // A null pointer must not be made into a std::string, so an unset variable is shown as a
        // dash.
        SCOPED_TRACE(std::string(c.lcAll ? c.lcAll : "-") + " " + (c.lcMessages ? c.lcMessages : "-") + " " +
                     (c.lang ? c.lang : "-"));
        EXPECT_EQ(Strings::FromLocale(c.lcAll, c.lcMessages, c.lang), c.expected);
    }
}

TEST(Strings, TheFlagBeatsTheSavedChoiceWhichBeatsTheLocale) {
    rg::testing::TempPrefs prefs;
    // Compared with FromEnvironment() and not with a fixed language, because the result depends on
    // the locale of the machine that runs the test.
    EXPECT_EQ(Strings::Resolve(std::nullopt), Strings::FromEnvironment()) << "nothing saved";
    GamePrefs::SetString(Strings::kLanguageKey, "zh");
    EXPECT_EQ(Strings::Resolve(std::nullopt), Language::Chinese);
    // The saved choice is still "zh" here, so English can come from the flag alone.
    EXPECT_EQ(Strings::Resolve(Language::English), Language::English);
    GamePrefs::SetString(Strings::kLanguageKey, "en");
    EXPECT_EQ(Strings::Resolve(std::nullopt), Language::English);

    platform::ScopedLogCapture log;
    GamePrefs::SetString(Strings::kLanguageKey, "klingon");
    EXPECT_EQ(Strings::Resolve(std::nullopt), Strings::FromEnvironment());
    EXPECT_TRUE(log->Contains("\"klingon\"")) << "a bad saved value is named, then ignored";
    EXPECT_EQ(GamePrefs::GetString(Strings::kLanguageKey), "klingon") << "and kept as it was";
}

TEST(Strings, LookupsFillTheirNumbersAndAMissingKeyShowsItself) {
    // A scope sets the language and puts the former one back when it ends, so scopes can be nested
    // and a test leaves no language behind.
    Strings::Scope english(Language::English);
    EXPECT_EQ(Strings::Get("pause.title"), "PAUSED");
    EXPECT_EQ(Strings::Format("hud.level", 12), "Level 12");
    {
        Strings::Scope chinese(Language::Chinese);
        EXPECT_EQ(Strings::Format("reels.title_level", 3), "你到达关卡3 ");
        EXPECT_EQ(Strings::Format("reels.remaining", 2), "剩余能力: 2");
    }
    EXPECT_EQ(Strings::Current(), Language::English) << "a scope puts the language back";

    platform::ScopedLogCapture log;
    // A missing key comes back as its own text and is logged the first time; the second lookup
    // must add no line.
    EXPECT_EQ(Strings::Get("no.such.key"), "no.such.key");
    EXPECT_EQ(Strings::Get("no.such.key"), "no.such.key");
    int reports = 0;
    for (const auto& line : log->Lines()) reports += line.text.find("no.such.key") != std::string::npos ? 1 : 0;
    EXPECT_EQ(reports, 1) << "logged once, not every frame";
}

TEST(Strings, ASwitchRaisesTheRevisionOnlyWhenTheLanguageChanges) {
    Strings::Scope chinese(Language::Chinese);
    // Read after the scope has set the language, so a switch made by the scope itself is not
    // counted.
    const int before = Strings::Revision();
    // Chinese is already in use, so this call must leave the revision alone.
    Strings::Use(Language::Chinese);
    EXPECT_EQ(Strings::Revision(), before);
    Strings::Use(Language::English);
    EXPECT_EQ(Strings::Revision(), before + 1);
}

TEST(Strings, TheShippedTablesPassAndNameEveryAbilityAndBoss) {
    const std::string folder = platform::AssetDir() + "/data";
    const platform::DataErrors errors = Strings::Check(folder);
    // The message is built only when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(errors.empty()) << errors.front();

    platform::ScopedLogCapture log;
    for (Language language : {Language::Chinese, Language::English}) {
        Strings::Scope in(language);
        // The returned text is not used: a key without text leaves a line in the log, which is
        // checked once after both languages.
        for (AbilityType type : kAllAbilityTypes) Strings::Get("ability." + std::string(AbilityTypeName(type)));
        for (const char* key : {"boss.SpiderTrainBoss", "boss.SmallSpiderTrainBoss", "tutorial.drag_to_aim"}) {
            Strings::Get(key);
        }
    }
    EXPECT_FALSE(log->Contains("has no text")) << "a name the game shows is missing from a table";
    Strings::Scope english(Language::English);
    EXPECT_EQ(Strings::Get("tutorial.drag_to_aim"), "Drag to aim");
    // The scope above restores the earlier language even after a direct switch like this one.
    Strings::Use(Language::Chinese);
    EXPECT_EQ(Strings::Get("tutorial.drag_to_aim"), "拖动瞄准");
}

// Gives each test an empty folder for its own pair of tables, strings_zh.json and strings_en.json,
// and runs the same check on it that the shipped tables go through.
class StringsCheck : public ::testing::Test {
protected:
    StringsCheck() {
        // A folder of its own: parallel test processes can place the fixture at the same address.
        std::string pattern = (fs::temp_directory_path() / "rg-strings-XXXXXX").string();
        // mkdtemp replaces the X characters in the string itself, so it needs a writable buffer,
        // and the folder's name is known only after the call.
        if (::mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "mkdtemp failed";
        folder_ = pattern;
    }
    ~StringsCheck() override { fs::remove_all(folder_); }

    // The stream is a temporary and closes at the end of the statement, so the text is on disk
    // before Check() reads it.
    void Write(const char* name, const std::string& text) { std::ofstream(folder_ / name) << text; }
    platform::DataErrors Check() const { return Strings::Check(folder_.string()); }

    fs::path folder_;
};

// The check runs both ways: first the keys of the Chinese table against the English one, then the
// reverse. Key a agrees, b and d exist on one side only, and c uses {0} {1} against {1}.
TEST_F(StringsCheck, NamesEveryKeyMissingFromATableAndEveryPlaceholderThatDiffers) {
    Write("strings_zh.json", "{\n  \"a\": \"甲 {0}\",\n  \"b\": \"乙\",\n  \"c\": \"丙 {0} {1}\"\n}\n");
    Write("strings_en.json", "{\n  \"a\": \"A {0}\",\n  \"c\": \"C {1}\",\n  \"d\": \"D\"\n}\n");
    const platform::DataErrors errors = Check();
    ASSERT_EQ(errors.size(), 3u);
    // Line and column point at the opening quote of the value: in the third line, b's value starts
    // at column 8.
    EXPECT_EQ(errors[0], "strings_zh.json:3:8: \"b\" is missing from strings_en.json");
    EXPECT_EQ(errors[1], "strings_zh.json:4:8: \"c\" has placeholders {0} {1} but strings_en.json has {1}");
    EXPECT_EQ(errors[2], "strings_en.json:4:8: \"d\" is missing from strings_zh.json");
}

TEST_F(StringsCheck, RefusesBracesThatAreNoPlaceholderValuesThatAreNoTextAndBrokenFiles) {
    Write("strings_zh.json", "{\"a\": \"{x}\", \"b\": 5, \"c\": \"}\"}");
    // The closing brace is left out, so this table is a syntax error.
    Write("strings_en.json", "{\"a\": \"A\", \"b\": \"B\", \"c\": \"C\"");
    const platform::DataErrors errors = Check();
    // What is found while reading the two files comes first, then the brace errors. The broken
    // English table does not stop the check of the Chinese texts, and its keys are not reported as
    // missing.
    ASSERT_EQ(errors.size(), 4u);
    EXPECT_NE(errors[0].find("strings_zh.json:1:19: \"b\" must be a text"), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find("strings_en.json:"), std::string::npos) << "the syntax error: " << errors[1];
    EXPECT_NE(errors[2].find("\"a\" has a '{' that is not a placeholder"), std::string::npos) << errors[2];
    EXPECT_NE(errors[3].find("\"c\" has a '}' that closes nothing"), std::string::npos) << errors[3];

    fs::remove(folder_ / "strings_en.json");
    const platform::DataErrors missing = Check();
    // Searches the whole list, because the Chinese table still adds its own errors. rfind with
    // position 0 tests whether the message starts with the text, leaving the reason after it open.
    const auto readError = [](const platform::DataErrors& found) {
        return std::find_if(found.begin(), found.end(), [](const std::string& e) {
                   return e.rfind("strings_en.json: cannot read the file", 0) == 0;
               }) != found.end();
    };
    EXPECT_TRUE(readError(missing));
    // A table that is not a regular file (a folder here) is refused with its reason.
    fs::create_directory(folder_ / "strings_en.json");
    const platform::DataErrors notAFile = Check();
    EXPECT_TRUE(readError(notAFile));
}

}  // namespace
}  // namespace rg
