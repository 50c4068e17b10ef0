/*
 * Builds a problem for one record; an empty path adds no prefix, and an unknown position leaves
 * line and column at 0.
 */
#include "core/DataSource.h"

namespace rg {

DataProblem DataSource::At(const std::string& path, const std::string& what) const {
    DataProblem problem;
    problem.file = file;
    problem.what = path.empty() ? what : path + ": " + what;
    if (auto position = positions.Find(path)) {
        problem.line = position->line;
        problem.column = position->column;
    }
    return problem;
}

}  // namespace rg
