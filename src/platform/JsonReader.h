#pragma once
// Reads designer data out of JSON objects and collects every problem as one line that names the
// file and the field, so a data file with three mistakes reports all three:
//   "sounds.json: Tap.waveform: unknown waveform \"sqare\" (sine, square, triangle, saw, noise)"
// Fields that are missing keep the caller's default; fields nobody asked for are reported as
// unknown (a misspelt field name is a mistake, not something to skip silently).

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rg::platform {

using DataErrors = std::vector<std::string>;

// Parses `text`; a syntax error is reported as "label:line:column: what" and gives nullopt.
std::optional<nlohmann::json> ParseJsonText(std::string_view text, const std::string& label,
                                            DataErrors& errors);
// Reads and parses a whole file; `label` (usually the file's name) starts every message.
std::optional<nlohmann::json> ReadJsonFile(const std::string& path, const std::string& label,
                                           DataErrors& errors);

class JsonReader {
public:
    // `where` names the object in messages ("skeletons.json: train.animations.move").
    JsonReader(const nlohmann::json& object, std::string where, DataErrors& errors);

    // False (and one error) when the value given is not an object at all.
    bool IsObject() const { return object_ != nullptr; }
    bool Has(std::string_view key) const;

    // Each returns the field's value, or `fallback` when it is missing or wrong (then an error).
    float Number(std::string_view key, float fallback, std::optional<float> min = {},
                 std::optional<float> max = {});
    bool Bool(std::string_view key, bool fallback);
    std::string Text(std::string_view key, std::string fallback);
    // Null when missing, or when present but of another kind (then an error).
    const nlohmann::json* Object(std::string_view key);
    const nlohmann::json* Array(std::string_view key);
    // Marks a field as known without reading it (read some other way).
    const nlohmann::json* Raw(std::string_view key);

    // Reports every field that no call above asked for.
    void RejectUnknownFields();

    // "where.key", for messages about a field's contents.
    std::string PathOf(std::string_view key) const;
    const std::string& Where() const { return where_; }
    void Error(std::string_view key, std::string_view what);

private:
    const nlohmann::json* Field(std::string_view key);

    const nlohmann::json* object_;
    std::string where_;
    DataErrors& errors_;
    std::vector<std::string> seen_;
};

// A short rendering of a JSON value for messages, cut at 40 characters.
std::string DescribeJson(const nlohmann::json& value);

}  // namespace rg::platform
