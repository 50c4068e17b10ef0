#pragma once
// SDL's game controller events as the game's gamepad events: A, B, Start and the D-pad, the left
// stick (only when it moved enough to matter, so a trembling stick does not flood the game), and
// pads plugged in or pulled out. Every pad counts as the same one.

#include "platform/input/GamepadEvent.h"

#include <optional>

union SDL_Event;

namespace rg::platform {

class GamepadSdl {
public:
    // The stick's change, on either axis, below which no event is made.
    static constexpr float kStickStep = 1.0f / 64.0f;

    std::optional<GamepadEvent> Translate(const SDL_Event& event);

private:
    Vector2 stick_;     // as last read
    Vector2 reported_;  // as last sent
};

}  // namespace rg::platform
