#pragma once
// Reads records out of a parsed data file field by field. Every missing field, wrong type or
// unknown key becomes a DataProblem at that record's path and reading goes on, so one pass
// lists every mistake in the file.

#include "core/DataProblem.h"
#include "core/DataSource.h"

#include <nlohmann/json.hpp>

#include <initializer_list>
#include <string>
#include <string_view>

namespace rg {

using Json = nlohmann::ordered_json;

class JsonRecordReader {
public:
    JsonRecordReader(const DataSource& source, DataProblems& problems)
        : source_(source), problems_(problems) {}

    void Problem(const std::string& path, const std::string& what);
    int ProblemCount() const { return count_; }

    // True when `value` is an object (else a problem is recorded); then reports keys not in `known`.
    bool Object(const Json& value, const std::string& path, std::initializer_list<std::string_view> known);
    // The array member `key` of `object`, or nullptr (with a problem when required).
    const Json* Array(const Json& object, const std::string& path, std::string_view key);

    // Each reads member `key` into `out` when present and of the right type. A missing member is
    // a problem only when `required`; `out` then keeps its default.
    void Int(const Json& object, const std::string& path, std::string_view key, int& out, bool required = true);
    void Float(const Json& object, const std::string& path, std::string_view key, float& out, bool required = true);
    void Text(const Json& object, const std::string& path, std::string_view key, std::string& out, bool required = true);

    // Reads a whole number that fits an int; otherwise records a problem at `path`.
    bool IntValue(const Json& value, const std::string& path, int& out);

    // The member when present; a problem when it is missing and required.
    const Json* Member(const Json& object, const std::string& path, std::string_view key, bool required);

private:
    const DataSource& source_;
    DataProblems& problems_;
    int count_ = 0;
};

// The JSON type name for messages ("a text", "an array").
std::string DescribeJsonType(const Json& value);

}  // namespace rg
