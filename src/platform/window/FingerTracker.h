#pragma once
// Turns touch-screen fingers (and the mouse, which SDL reports as a finger) into the game's one
// finger: the first finger down is followed until it lifts, every other finger is ignored.
// Positions arrive normalised to the window (0..1) and leave in logical pixels through the
// letterbox, so a touch on the black bars lands outside 0..1080 x 0..1920.

#include "platform/input/PointerEvent.h"

#include <cstdint>
#include <optional>

namespace rg::platform {

// A finger is known by its touch device and its number on that device (the mouse is a device).
struct FingerId {
    std::int64_t device = 0;
    std::int64_t finger = 0;
    constexpr bool operator==(const FingerId&) const = default;
};

class FingerTracker {
public:
    // `windowSize` is in the units finger positions are normalised against (window points,
    // not drawable pixels on a HiDPI screen).
    std::optional<PointerEvent> Translate(PointerPhase phase, FingerId finger,
                                          Vector2 normalized, Vector2 windowSize);
    // Lifts the followed finger where it last was (focus lost mid-drag), so nothing stays held.
    std::optional<PointerEvent> Cancel();

    bool Down() const { return finger_.has_value(); }

private:
    std::optional<FingerId> finger_;
    Vector2 last_;
};

// Window coordinates (points) to logical pixels for a window of `windowSize`.
Vector2 WindowToLogical(Vector2 windowPoint, Vector2 windowSize);

}  // namespace rg::platform
