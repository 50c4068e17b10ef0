#pragma once
// The engine's random source with the engine's ranges. One per process, seedable so that a run
// (and a test) can be replayed; `--seed` seeds it.

#include "platform/Math.h"

#include <cstdint>
#include <random>

namespace rg::platform {

class Random {
public:
    static void Seed(std::uint64_t seed);
    // A real number in [min, max], both ends included.
    static float Range(float min, float max);
    // A whole number in [min, max), upper end excluded; returns min when max <= min.
    static int Range(int min, int max);
    // A point inside the unit disc, uniformly.
    static Vector2 InsideUnitCircle();
    // A real number in [0, 1].
    static float Value();
    static std::mt19937_64& Engine();
};

}  // namespace rg::platform
