#pragma once
// The trains' balance values, selected by the saved "CurrentTrainIndex". The train keeps the
// asset record and works on a copy (copying takes every field).

#include <vector>

namespace rg {

struct TrainInfo {
    int hp = 0;  // the train's maximum health
};

struct TrainData {
    std::vector<TrainInfo> trains;
};

}  // namespace rg
