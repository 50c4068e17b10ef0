#pragma once
// The texts the player reads, one table per language in assets/data (strings_en.json,
// strings_zh.json): a flat object of key -> text, where {0}, {1}... mark the numbers filled in.
// Game code asks by key; a key the table lacks shows as the key itself (logged once), so a
// missing text is plain to see and never a crash. Log lines do not come from here.
//
//   label.text = Strings::Get("pause.title");
//   title.text = Strings::Format("reels.title_level", 3);
//   Strings::Scope chinese(Language::Chinese);   // tests: this language until the scope ends

#include "platform/JsonReader.h"

#include <fmt/format.h>

#include <optional>
#include <string>
#include <string_view>

namespace rg {

enum class Language { English, Chinese };

class Strings {
public:
    // The saved choice of the settings panel: "en" or "zh".
    static constexpr const char* kLanguageKey = "Language";

    // "en", "zh".
    static std::string_view Code(Language language);
    static std::optional<Language> FromCode(std::string_view code);
    // "strings_en.json".
    static std::string FileName(Language language);
    // The first of LC_ALL, LC_MESSAGES and LANG that is set and not empty decides: zh... is
    // Chinese, anything else (or none) English.
    static Language FromLocale(const char* lcAll, const char* lcMessages, const char* lang);
    static Language FromEnvironment();
    // What the app starts in: the forced language, else the saved choice, else the locale.
    static Language Resolve(std::optional<Language> forced);

    // Before any Use() the game's own texts (Chinese) are shown, whatever the machine's locale.
    static Language Current();
    // Switches every later lookup to `language`, loading its table from the data folder.
    static void Use(Language language);
    // Goes up at every switch, so labels can tell that their text is stale.
    static int Revision();

    static std::string Get(std::string_view key);
    // The same into `out`, whose room is reused (a screen that sets its text on every show).
    static void Assign(std::string& out, std::string_view key);
    template <typename... Args>
    static std::string Format(std::string_view key, const Args&... args) {
        const std::string pattern = Get(key);
        try {
            return fmt::format(fmt::runtime(pattern), args...);
        } catch (const fmt::format_error&) {
            BadPattern(key, pattern);
            return pattern;
        }
    }

    // Every table in `folder`: readable, texts only, the same keys in every language and the same
    // placeholders in each key's texts. Problems read "file:line:column: what".
    static platform::DataErrors Check(const std::string& folder);

    class Scope {
    public:
        explicit Scope(Language language);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        Language previous_;
    };

private:
    static void BadPattern(std::string_view key, const std::string& pattern);
};

}  // namespace rg
