#pragma once
// The pool of one seed type, an inner pool of ExpsPooling. A taken seed is switched on, placed,
// turned to a random whole angle about z so the seeds on the ground do not all look alike, and,
// through Show, starts its fall.

#include "pools/GenericObjectActivePooling.h"
#include "progression/ExpSeed.h"

namespace rg {

class ExpMiniActivePooling : public GenericObjectActivePooling<ExpSeed> {
public:
    void Show(platform::Vector3 pos) override;
    // Placed and turned, not falling. Null when no seed can be taken.
    ExpSeed* ShowAndReturn(platform::Vector3 pos) override;
};

}  // namespace rg
