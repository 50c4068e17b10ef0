#pragma once
// Numbers shared by several parts of the game.

#include <limits>

namespace rg {

// Saved counters (coins, eggs) stop at their type's limit instead of wrapping: a hand-edited or
// long-played save at the top must not turn into a negative balance.
inline int SaturatingAdd(int a, int b) {
    int sum = 0;
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    return b > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
}

inline int SaturatingMultiply(int a, int b) {
    int product = 0;
    if (!__builtin_mul_overflow(a, b, &product)) return product;
    return (a < 0) == (b < 0) ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
}

struct Common {
    // World units per second at which things lying on the ground drift left while the train rides.
    static constexpr float BaseSpeedMove = 7.0f;
};

}  // namespace rg
