#pragma once
// The kind of an experience seed; also the index of its template in the seed pool.

#include <array>
#include <cstddef>
#include <string_view>

namespace rg {

enum class ExpSeedType {
    Blue = 0,
    Orange = 1,
    Red = 2,
};

inline constexpr int kExpSeedTypeCount = 3;

inline constexpr std::array<std::string_view, kExpSeedTypeCount> kExpSeedTypeNames = {"Blue", "Orange", "Red"};

// "Blue" for Blue, as the log lines write it; a value outside the enumeration reads "Unknown".
constexpr std::string_view ExpSeedTypeName(ExpSeedType type) {
    const int index = static_cast<int>(type);
    return index >= 0 && index < kExpSeedTypeCount ? kExpSeedTypeNames[static_cast<std::size_t>(index)]
                                                   : std::string_view("Unknown");
}

}  // namespace rg
