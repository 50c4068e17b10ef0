/*
 * Draws every value from one shared engine, so each call advances the sequence that later calls
 * see.
 */
#include "platform/Random.h"

#include <chrono>

namespace rg::platform {

// Seeded from the clock on first use, so runs differ unless Seed is called.
std::mt19937_64& Random::Engine() {
    static std::mt19937_64 engine(static_cast<std::uint64_t>(
        std::chrono::steady_clock::now().time_since_epoch().count()));
    return engine;
}

void Random::Seed(std::uint64_t seed) { Engine().seed(seed); }

float Random::Value() {
    // 24 random bits over 2^24 - 1 includes both ends exactly.
    std::uint64_t bits = Engine()() >> 40;
    return static_cast<float>(bits) / static_cast<float>((1u << 24) - 1);
}

float Random::Range(float min, float max) { return min + (max - min) * Value(); }

int Random::Range(int min, int max) {
    if (max <= min) return min;
    // The distribution includes both ends, hence max - 1: Range(0, 3) gives 0, 1 or 2.
    std::uniform_int_distribution<int> dist(min, max - 1);
    return dist(Engine());
}

Vector2 Random::InsideUnitCircle() {
    // Points in the square's corners are redrawn, which keeps the disc uniform; about 79% of tries
    // succeed.
    for (;;) {
        Vector2 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (p.SqrMagnitude() <= 1.0f) return p;
    }
}

}  // namespace rg::platform
