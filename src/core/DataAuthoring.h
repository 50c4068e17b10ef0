#pragma once
// The designer's authoring steps as commands on files (`railguard-author`): import the level
// CSV into the level JSON, relabel the level records, rebuild the experience table. A step that
// fails writes one line naming the place and leaves the target file as it was.

#include <optional>
#include <ostream>
#include <string>

namespace rg {

// Each returns the process exit code: 0 done, 1 bad input or a file that cannot be read or
// written. Progress goes to `out`, problems to `err`.
int RunImportLevels(const std::string& csvPath, const std::string& jsonPath, std::ostream& out, std::ostream& err);
int RunUpdateNames(const std::string& jsonPath, std::ostream& out, std::ostream& err);
// `expInput`, when given, replaces the file's expInput before the table is rebuilt.
int RunUpdateExp(const std::string& jsonPath, const std::optional<std::string>& expInput, std::ostream& out,
                 std::ostream& err);

}  // namespace rg
