#pragma once
// A designer data file as the loader saw it: its path, where its values sit, and whether it was
// read cleanly enough for the checker to reason about its records.

#include "core/DataProblem.h"
#include "core/JsonPositions.h"

#include <string>

namespace rg {

struct DataSource {
    std::string file;
    JsonPositions positions;
    // False when the file could not be read, parsed or fully understood; the checker then skips
    // the rules that need its records, so one mistake is not reported twice.
    bool usable = true;

    // A problem at the record `path` of this file, placed at its line and column when known.
    DataProblem At(const std::string& path, const std::string& what) const;
};

}  // namespace rg
