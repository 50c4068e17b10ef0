#pragma once
// The scene's room for routines and tweens, taken with the pools' copies when a level sets up:
// a fight within it starts them without allocating, and the first screen does not pay for it.

#include "pools/ReservingPool.h"

#include "platform/RoutineScheduler.h"
#include "platform/tween/TweenManager.h"

#include <algorithm>
#include <cstddef>

namespace rg {

class ScheduleReserve : public ReservingPool {
public:
    // Designer data: how many run at once in the busiest fight.
    int routines = 0;
    int tweens = 0;
    int sequences = 0;
    int sequenceItems = 0;  // entries of a sequence's item list

    void ReserveAhead() override {
        scene().routines().Reserve(Count(routines));
        scene().tweens().Reserve(Count(tweens), Count(sequences), Count(sequenceItems));
    }

private:
    static std::size_t Count(int n) { return static_cast<std::size_t>(std::max(n, 0)); }
};

}  // namespace rg
