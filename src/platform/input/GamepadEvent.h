#pragma once
// What a game controller tells the game: a button pressed or released, the left stick's
// position (each axis -1 to 1, y down like the screen), or a pad plugged in or pulled out.

#include "platform/Math.h"

namespace rg::platform {

enum class GamepadButton { A, B, Start, DpadUp, DpadDown, DpadLeft, DpadRight };

enum class GamepadEventKind { Button, Stick, Added, Removed };

struct GamepadEvent {
    GamepadEventKind kind = GamepadEventKind::Button;
    GamepadButton button = GamepadButton::A;
    bool down = true;
    Vector2 stick;
};

}  // namespace rg::platform
