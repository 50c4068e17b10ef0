#pragma once
// One problem found in the designer data, listed like a compiler error:
// "file:line:column: what" when the place is known, "file: what" otherwise.

#include <string>
#include <vector>

namespace rg {

struct DataProblem {
    std::string file;
    int line = 0;    // from 1; 0 when the place in the file is not known
    int column = 0;  // from 1, counted in characters
    std::string what;

    std::string ToString() const;
};

using DataProblems = std::vector<DataProblem>;

}  // namespace rg
