/*
 * Words a problem with as much of its place as is known, down to the bare message.
 */
#include "core/DataProblem.h"

#include <fmt/format.h>

namespace rg {

std::string DataProblem::ToString() const {
    if (line > 0) return fmt::format("{}:{}:{}: {}", file, line, column, what);
    if (!file.empty()) return fmt::format("{}: {}", file, what);
    return what;
}

}  // namespace rg
