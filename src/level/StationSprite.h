#pragma once
// The picture of a station building, as the building's renderer draws it: which of the two
// buildings (the big brick terminal that ends a level, or the wooden checkpoint post on the
// way) and its colours. A plain value, so the designer's two pictures are fields on Station.

#include "platform/Math.h"

#include <string>

namespace rg {

// The track's depth as the station draws it: the back plane (the building's wall, the gates'
// back posts) stands this far right of and above the front plane (the rail, the front posts).
inline constexpr platform::Vector2 kStationDepth{0.75f, 0.8f};

enum class StationStyle { Checkpoint, Terminal };

struct StationSprite {
    using Color = platform::Color;

    std::string name;
    StationStyle style = StationStyle::Checkpoint;
    Color wall;
    Color wallShade;
    Color roof;
    Color trim;
    Color accent;

    bool operator==(const StationSprite&) const = default;

    // `c` darkened (k below 1) or lightened toward white (k above 1), alpha kept.
    static constexpr Color Tint(Color c, float k) {
        if (k <= 1) return {c.r * k, c.g * k, c.b * k, c.a};
        const float w = k - 1;
        return {c.r + (1 - c.r) * w, c.g + (1 - c.g) * w, c.b + (1 - c.b) * w, c.a};
    }

    static StationSprite Checkpoint() {
        return {"Checkpoint", StationStyle::Checkpoint, Color::Hex(0xE9C46A), Color::Hex(0xC9A04A),
                Color::Hex(0x2A9D8F), Color::Hex(0x6D4C3D), Color::Hex(0xE76F51)};
    }
    static StationSprite Station() {
        return {"Station", StationStyle::Terminal, Color::Hex(0xC8553D), Color::Hex(0xA3412E),
                Color::Hex(0x3D405B), Color::Hex(0xF4E3C1), Color::Hex(0xF2B134)};
    }
};

}  // namespace rg
