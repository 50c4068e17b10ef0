/*
 * Checks JSON values and copies them into record fields, recording a problem instead of throwing
 * when one does not fit. Int, Float, Text and Array look their field up through Member, which
 * reports a missing one, and then check what they got. An out parameter is written only after the
 * checks pass, so a rejected value leaves the caller's default in place.
 */
#include "core/JsonRecordReader.h"

#include <cmath>
#include <cstdint>
#include <fmt/format.h>
#include <limits>

namespace rg {

std::string DescribeJsonType(const Json& value) {
    switch (value.type()) {
        case Json::value_t::null: return "null";
        case Json::value_t::object: return "an object";
        case Json::value_t::array: return "an array";
        case Json::value_t::string: return "a text";
        case Json::value_t::boolean: return "a true/false value";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned: return "a whole number";
        case Json::value_t::number_float: return "a decimal number";
        default: return "an unknown value";
    }
}

// count_ covers this reader alone, while problems_ belongs to the caller and may hold entries from
// elsewhere.
void JsonRecordReader::Problem(const std::string& path, const std::string& what) {
    problems_.push_back(source_.At(path, what));
    ++count_;
}

// Unknown fields are reported but do not change the result, so the caller can go on to read the
// known ones.
bool JsonRecordReader::Object(const Json& value, const std::string& path,
                              std::initializer_list<std::string_view> known) {
    if (!value.is_object()) {
        Problem(path, "expected an object, found " + DescribeJsonType(value));
        return false;
    }
    for (const auto& item : value.items()) {
        bool isKnown = false;
        for (std::string_view name : known) isKnown = isKnown || item.key() == name;
        if (!isKnown) Problem(MemberPath(path, item.key()), "unknown field");
    }
    return true;
}

// The result points into object and is valid only while that stays unchanged. A missing field is
// reported at the path of the object that lacks it.
const Json* JsonRecordReader::Member(const Json& object, const std::string& path, std::string_view key,
                                     bool required) {
    auto found = object.find(std::string(key));
    if (found == object.end()) {
        if (required) Problem(path, fmt::format("missing field \"{}\"", key));
        return nullptr;
    }
    return &*found;
}

const Json* JsonRecordReader::Array(const Json& object, const std::string& path, std::string_view key) {
    const Json* value = Member(object, path, key, true);
    // Null passes through without a second problem, because Member has already recorded the
    // missing field.
    if (value && !value->is_array()) {
        Problem(MemberPath(path, key), "expected an array, found " + DescribeJsonType(*value));
        return nullptr;
    }
    return value;
}

// The check is on the stored type, so 3.0 is refused although its value is whole.
bool JsonRecordReader::IntValue(const Json& value, const std::string& path, int& out) {
    if (!value.is_number_integer()) {
        Problem(path, "expected a whole number, found " + DescribeJsonType(value));
        return false;
    }
    // Unsigned values are compared as unsigned: 18446744073709551615 read as a signed 64-bit
    // number would turn into -1 and pass. 3000000000 is above 2147483647 and is refused.
    const bool fits = value.is_number_unsigned()
                          ? value.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())
                          : value.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                                value.get<std::int64_t>() <= std::numeric_limits<int>::max();
    if (!fits) {
        Problem(path, "whole number out of range");
        return false;
    }
    out = static_cast<int>(value.get<std::int64_t>());
    return true;
}

void JsonRecordReader::Int(const Json& object, const std::string& path, std::string_view key, int& out,
                           bool required) {
    if (const Json* value = Member(object, path, key, required)) IntValue(*value, MemberPath(path, key), out);
}

void JsonRecordReader::Float(const Json& object, const std::string& path, std::string_view key, float& out,
                             bool required) {
    const Json* value = Member(object, path, key, required);
    if (!value) return;
    // Whole numbers are accepted too, so a file may write 1 for 1.0.
    if (!value->is_number()) {
        Problem(MemberPath(path, key), "expected a number, found " + DescribeJsonType(*value));
        return;
    }
    const double number = value->get<double>();
    // Tests the narrowed value: 1e39 is finite as a double but beyond the largest float, about
    // 3.4e38.
    if (!std::isfinite(static_cast<float>(number))) {
        Problem(MemberPath(path, key), "number out of range");
        return;
    }
    out = static_cast<float>(number);
}

void JsonRecordReader::Text(const Json& object, const std::string& path, std::string_view key, std::string& out,
                            bool required) {
    const Json* value = Member(object, path, key, required);
    if (!value) return;
    if (!value->is_string()) {
        Problem(MemberPath(path, key), "expected a text, found " + DescribeJsonType(*value));
        return;
    }
    out = value->get<std::string>();
}

}  // namespace rg
