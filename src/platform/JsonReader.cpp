/*
 * Turns JSON text into values and reads typed fields from an object, adding a line to the caller's
 * error list for each problem instead of throwing. Text passes a limit check and then the parser;
 * a JsonReader is then built over an object of the result. Its getters share Field, which notes
 * the key as asked for, and RejectUnknownFields compares those notes with the keys present, so it
 * belongs after the last read. The reader keeps a pointer to the JSON and a reference to the error
 * list, and both must outlive it.
 */
#include "platform/JsonReader.h"

#include "platform/BoundedInput.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace rg::platform {

namespace {

// Cuts at the first ": " only, so later colons in the reason survive; a message without one is
// returned whole.
std::string ReasonOf(std::string_view message) {
    // nlohmann's messages read "[json.exception.parse_error.101] parse error at line 1, column 5:
    // syntax error while parsing ..."; keep the reason, we give the position ourselves.
    auto pos = message.find(": ");
    return std::string(pos == std::string_view::npos ? message : message.substr(pos + 2));
}

}  // namespace

std::optional<nlohmann::json> ParseJsonText(std::string_view text, const std::string& label,
                                            DataErrors& errors) {
    // Runs ahead of the parser, so text that breaks a limit is never parsed.
    if (auto problem = FindJsonLimitProblem(text)) {
        const auto at = LineColumnOf(text, problem->offset);
        errors.push_back(fmt::format("{}:{}:{}: {}", label, at.line, at.column, problem->what));
        return std::nullopt;
    }
    // parse_error is caught ahead of its base class because it carries a byte position. Byte 5
    // gives offset 4; byte 0 stays 0, since taking one off would wrap around to a huge offset.
    try {
        return nlohmann::json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::parse_error& e) {
        // `byte` is one past the character that stopped the parser.
        const auto at = LineColumnOf(text, e.byte > 0 ? e.byte - 1 : 0);
        errors.push_back(fmt::format("{}:{}:{}: {}", label, at.line, at.column, ReasonOf(e.what())));
        return std::nullopt;
    } catch (const nlohmann::json::exception& e) {
        errors.push_back(fmt::format("{}: {}", label, ReasonOf(e.what())));
        return std::nullopt;
    }
}

std::optional<nlohmann::json> ReadJsonFile(const std::string& path, const std::string& label,
                                           DataErrors& errors) {
    std::string contents;
    if (const int error = ReadBoundedFile(path, contents); error != 0) {
        errors.push_back(fmt::format("{}: cannot read '{}': {}", label, path, ReadErrorText(error)));
        return std::nullopt;
    }
    return ParseJsonText(contents, label, errors);
}

std::string DescribeJson(const nlohmann::json& value) {
    std::string text = value.dump();
    // A 50-byte dump becomes its first 37 bytes plus three dots, 40 in all; one of exactly 40
    // stays whole.
    if (text.size() > 40) text = text.substr(0, 37) + "...";
    return text;
}

JsonReader::JsonReader(const nlohmann::json& object, std::string where,
                                   DataErrors& errors)
    : object_(object.is_object() ? &object : nullptr), where_(std::move(where)), errors_(errors) {
    // Reported once here. With object_ null, the getters return their fallbacks silently instead
    // of adding an error per field.
    if (!object_) errors_.push_back(fmt::format("{}: expected an object, got {}", where_, DescribeJson(object)));
}

// Does not mark the key as asked for, so a field checked only with Has is still reported by
// RejectUnknownFields.
bool JsonReader::Has(std::string_view key) const {
    return object_ && object_->find(key) != object_->end();
}

std::string JsonReader::PathOf(std::string_view key) const {
    // A file's own fields read "bat.json: speedMove", a record's "tuning.json: camera.lockY".
    if (where_.ends_with(".json")) return fmt::format("{}: {}", where_, key);
    return fmt::format("{}.{}", where_, key);
}

void JsonReader::Error(std::string_view key, std::string_view what) {
    errors_.push_back(fmt::format("{}: {}", PathOf(key), what));
}

const nlohmann::json* JsonReader::Field(std::string_view key) {
    if (!object_) return nullptr;
    // Noted before the lookup, so a field of the wrong kind is not reported a second time as
    // unknown.
    seen_.emplace_back(key);
    auto it = object_->find(key);
    // A field set to JSON null counts as present: the typed getters report it as the wrong kind
    // instead of quietly using the fallback.
    return it == object_->end() ? nullptr : &*it;
}

// Both bounds are inclusive, and a value outside them is replaced by the fallback, not clamped.
// With bounds 0 to 1, 1.5 logs "1.5 is outside 0 to 1" and returns the fallback, which is itself
// not checked.
float JsonReader::Number(std::string_view key, float fallback, std::optional<float> min,
                               std::optional<float> max) {
    const nlohmann::json* value = Field(key);
    if (!value) return fallback;
    if (!value->is_number()) {
        Error(key, fmt::format("expected a number, got {}", DescribeJson(*value)));
        return fallback;
    }
    const double number = value->get<double>();
    if (!std::isfinite(number) || (min && number < *min) || (max && number > *max)) {
        if (min && max) {
            Error(key, fmt::format("{} is outside {} to {}", DescribeJson(*value), *min, *max));
        } else if (min) {
            Error(key, fmt::format("{} is below the least allowed value {}", DescribeJson(*value), *min));
        } else {
            Error(key, fmt::format("{} is above the greatest allowed value {}", DescribeJson(*value),
                                   max.value_or(0.0f)));
        }
        return fallback;
    }
    return static_cast<float>(number);
}

// Nothing is converted: 0, 1 and "true" in quotes are errors.
bool JsonReader::Bool(std::string_view key, bool fallback) {
    const nlohmann::json* value = Field(key);
    if (!value) return fallback;
    if (!value->is_boolean()) {
        Error(key, fmt::format("expected true or false, got {}", DescribeJson(*value)));
        return fallback;
    }
    return value->get<bool>();
}

std::string JsonReader::Text(std::string_view key, std::string fallback) {
    const nlohmann::json* value = Field(key);
    if (!value) return fallback;
    if (!value->is_string()) {
        Error(key, fmt::format("expected a text, got {}", DescribeJson(*value)));
        return fallback;
    }
    return value->get<std::string>();
}

// The pointer leads into the caller's JSON, so it lasts only as long as that value stays alive and
// unchanged.
const nlohmann::json* JsonReader::Object(std::string_view key) {
    const nlohmann::json* value = Field(key);
    if (value && !value->is_object()) {
        Error(key, fmt::format("expected an object, got {}", DescribeJson(*value)));
        return nullptr;
    }
    return value;
}

const nlohmann::json* JsonReader::Array(std::string_view key) {
    const nlohmann::json* value = Field(key);
    if (value && !value->is_array()) {
        Error(key, fmt::format("expected a list, got {}", DescribeJson(*value)));
        return nullptr;
    }
    return value;
}

const nlohmann::json* JsonReader::Raw(std::string_view key) { return Field(key); }

// If the object has "speed" and "sped" and only "speed" was read, this adds one line for "sped".
// Calling it before the last read would report valid fields as unknown.
void JsonReader::RejectUnknownFields() {
    if (!object_) return;
    for (auto it = object_->begin(); it != object_->end(); ++it) {
        if (std::find(seen_.begin(), seen_.end(), it.key()) == seen_.end()) {
            errors_.push_back(fmt::format("{}: unknown field", PathOf(it.key())));
        }
    }
}

}  // namespace rg::platform
