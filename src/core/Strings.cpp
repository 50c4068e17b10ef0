/*
 * Serves the player's texts from one process-wide state: the current language, its cached tables
 * and a count of switches. A lookup goes through Assign, which has Use load the current table if
 * it is not there yet, then searches it and falls back to the key. Check reads the files through
 * the same loader but keeps its tables to itself, so checking a folder changes nothing that
 * lookups see. Nothing here locks the state.
 */
#include "core/Strings.h"

#include "core/GamePrefs.h"
#include "core/JsonPositions.h"

#include "platform/BoundedInput.h"
#include "platform/Log.h"
#include "platform/Paths.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <utility>
#include <vector>

namespace rg {
namespace {

using Table = std::map<std::string, std::string, std::less<>>;

constexpr std::array<Language, 2> kLanguages{Language::Chinese, Language::English};

// A language present in tables is not read again, even when its load failed and left an empty
// table. The keys in reported are shared by the languages, so a key missing from both is logged
// once in all.
struct State {
    Language current = Language::Chinese;
    int revision = 0;
    std::map<Language, Table> tables;
    std::set<std::string, std::less<>> reported;
};

// Built on the first call, so a lookup made while other static objects are being set up still
// finds a ready state.
State& TheState() {
    static State state;
    return state;
}

// positions holds every key of the file, texts only those whose value is a string. Check needs the
// difference to tell an absent key from one with a wrong value.
struct LoadedTable {
    Table texts;
    std::map<std::string, TextPosition> positions;
};

// Reads one table; problems go to `errors` with the file's name and the place.
std::optional<LoadedTable> LoadTable(const std::string& folder, Language language, platform::DataErrors& errors) {
    const std::string name = Strings::FileName(language);
    std::string text;
    if (const int error = platform::ReadBoundedFile(folder + "/" + name, text); error != 0) {
        errors.push_back(name + ": cannot read the file: " + platform::ReadErrorText(error));
        return std::nullopt;
    }
    auto json = platform::ParseJsonText(text, name, errors);
    if (!json) return std::nullopt;
    if (!json->is_object()) {
        errors.push_back(name + ":1:1: must be an object of key -> text");
        return std::nullopt;
    }
    const JsonPositions positions = JsonPositions::Scan(text);
    LoadedTable table;
    for (const auto& [key, value] : json->items()) {
        const TextPosition at = positions.Find(key).value_or(TextPosition{});
        table.positions[key] = at;
        if (!value.is_string()) {
            errors.push_back(fmt::format("{}:{}:{}: \"{}\" must be a text", name, at.line, at.column, key));
            // A wrong value costs only its own key; the loop goes on, so one pass reports every
            // such entry and the good texts stay usable.
            continue;
        }
        table.texts.emplace(key, value.get<std::string>());
    }
    return table;
}

// The placeholders of a text ("{0}", "{1}"), or a message about a brace that is not one.
std::multiset<std::string> Placeholders(const std::string& text, std::string& problem) {
    // A multiset, so order does not count but repeats do: "{0} of {1}" matches "{1}/{0}", while
    // "{0}{0}" does not match "{0}". When problem is set, the result holds only what came before
    // the bad brace.
    std::multiset<std::string> found;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '}') {
            problem = "has a '}' that closes nothing";
            return found;
        }
        if (text[i] != '{') continue;
        const std::size_t close = text.find('}', i);
        // For "Lv {0}" i is 3 and close is 5, so inside is "0" and "{0}" is kept. For "{{0}}"
        // inside is "{0", which is not all digits, so doubled braces are refused too.
        const std::string inside = close == std::string::npos ? "" : text.substr(i + 1, close - i - 1);
        const bool digits = !inside.empty() && std::all_of(inside.begin(), inside.end(), [](unsigned char c) {
            return std::isdigit(c) != 0;
        });
        if (!digits) {
            problem = "has a '{' that is not a placeholder like {0}";
            return found;
        }
        found.insert(text.substr(i, close - i + 1));
        // Steps onto the closing brace, which the loop's ++i then passes; otherwise the next round
        // would report it as closing nothing.
        i = close;
    }
    return found;
}

std::string Join(const std::multiset<std::string>& items) {
    if (items.empty()) return "none";
    std::string out;
    for (const std::string& item : items) out += (out.empty() ? "" : " ") + item;
    return out;
}

}  // namespace

std::string_view Strings::Code(Language language) { return language == Language::Chinese ? "zh" : "en"; }

std::optional<Language> Strings::FromCode(std::string_view code) {
    if (code == "en") return Language::English;
    if (code == "zh") return Language::Chinese;
    return std::nullopt;
}

std::string Strings::FileName(Language language) { return "strings_" + std::string(Code(language)) + ".json"; }

Language Strings::FromLocale(const char* lcAll, const char* lcMessages, const char* lang) {
    for (const char* value : {lcAll, lcMessages, lang}) {
        if (!value || !*value) continue;
        const std::string_view locale(value);
        // Only the first two characters count, so "zh_CN.UTF-8" and "zh_TW" both give Chinese and
        // "C" gives English. A one-letter value is fine, as substr shortens the piece.
        return locale.substr(0, 2) == "zh" ? Language::Chinese : Language::English;
    }
    return Language::English;
}

Language Strings::FromEnvironment() {
    return FromLocale(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG"));
}

// Only picks the language; nothing switches until the result is passed to Use. A saved code that
// is not known is logged and left in the store.
Language Strings::Resolve(std::optional<Language> forced) {
    if (forced) return *forced;
    const std::string saved = GamePrefs::GetString(kLanguageKey, "");
    if (!saved.empty()) {
        if (auto language = FromCode(saved)) return *language;
        platform::Log::Warningf("Saved {} is \"{}\", neither en nor zh; the locale decides", kLanguageKey, saved);
    }
    return FromEnvironment();
}

Language Strings::Current() { return TheState().current; }

void Strings::Use(Language language) {
    State& state = TheState();
    if (!state.tables.contains(language)) {
        platform::DataErrors errors;
        auto loaded = LoadTable(platform::AssetDir() + "/data", language, errors);
        for (const std::string& error : errors) platform::Log::Error("Strings: " + error);
        // Stored even after a failure: the empty table makes each lookup show its key and keeps
        // Assign from reading the file again every time.
        state.tables[language] = loaded ? std::move(loaded->texts) : Table{};
    }
    // Only a real change counts. Assign calls Use with the current language just to load its
    // table, and labels must not take that for a switch.
    if (state.current != language) ++state.revision;
    state.current = language;
}

int Strings::Revision() { return TheState().revision; }

std::string Strings::Get(std::string_view key) {
    std::string out;
    Assign(out, key);
    return out;
}

void Strings::Assign(std::string& out, std::string_view key) {
    State& state = TheState();
    if (!state.tables.contains(state.current)) Use(state.current);
    const Table& table = state.tables[state.current];
    if (auto found = table.find(key); found != table.end()) {
        out.assign(found->second);
        return;
    }
    // emplace reports whether the key was new, so a label that asks on every frame logs its
    // missing text a single time.
    if (state.reported.emplace(key).second) {
        platform::Log::Errorf("Strings: {} has no text \"{}\"; the key is shown", FileName(state.current), key);
    }
    out.assign(key);
}

void Strings::BadPattern(std::string_view key, const std::string& pattern) {
    platform::Log::Errorf("Strings: the text of \"{}\" (\"{}\") is not a valid pattern; shown as it is", key,
                          pattern);
}

// A language whose file cannot be loaded adds its own errors and is left out of the comparison, so
// its keys are not also reported as missing one by one.
platform::DataErrors Strings::Check(const std::string& folder) {
    platform::DataErrors errors;
    // In the order of kLanguages, so the game's own table is the one others are held against.
    std::vector<std::pair<Language, LoadedTable>> tables;
    for (Language language : kLanguages) {
        if (auto table = LoadTable(folder, language, errors)) tables.emplace_back(language, std::move(*table));
    }
    for (std::size_t i = 0; i < tables.size(); ++i) {
        const auto& [language, table] = tables[i];
        const std::string name = FileName(language);
        for (const auto& [key, text] : table.texts) {
            const TextPosition at = table.positions.at(key);
            std::string problem;
            const auto mine = Placeholders(text, problem);
            if (!problem.empty()) {
                errors.push_back(fmt::format("{}:{}:{}: \"{}\" {}", name, at.line, at.column, key, problem));
                continue;
            }
            for (std::size_t j = 0; j < tables.size(); ++j) {
                // Absence is looked for in both directions: a key found only in the second table
                // is reported from there, with its place in that file.
                if (j == i) continue;
                const auto& [other, otherTable] = tables[j];
                auto there = otherTable.texts.find(key);
                if (there == otherTable.texts.end()) {
                    // A key that is there with a value other than text was already reported by
                    // LoadTable, so it is not called missing as well.
                    if (!otherTable.positions.contains(key)) {
                        errors.push_back(fmt::format("{}:{}:{}: \"{}\" is missing from {}", name, at.line, at.column,
                                                     key, FileName(other)));
                    }
                    continue;
                }
                // Each pair of texts is compared once, from the earlier table.
                if (j < i) continue;
                std::string ignored;
                const auto theirs = Placeholders(there->second, ignored);
                // A bad brace in the other text is reported on that table's own turn; comparing
                // its partial placeholders would add a second, misleading error.
                if (ignored.empty() && theirs != mine) {
                    errors.push_back(fmt::format("{}:{}:{}: \"{}\" has placeholders {} but {} has {}", name, at.line,
                                                 at.column, key, Join(mine), FileName(other), Join(theirs)));
                }
            }
        }
    }
    return errors;
}

// previous_ is set before the body calls Use, so it holds the language from outside the scope.
// Nested scopes end in reverse order and so unwind correctly.
Strings::Scope::Scope(Language language) : previous_(Current()) { Use(language); }

Strings::Scope::~Scope() { Use(previous_); }

}  // namespace rg
