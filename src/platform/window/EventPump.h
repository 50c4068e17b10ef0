#pragma once
// Reads SDL's events once per loop iteration and hands them to the engine: fingers (the mouse
// among them) as one-finger pointer events in logical pixels, keys, focus and minimise changes
// to the app's pause state, pads plugged in or out to the gamepad rumble, the pads' buttons and
// stick (and their plugging) to the input system as gamepad events, and the window's close
// button as a quit. F11 and Alt+Enter switch full screen here and go no further.

#include "platform/input/GamepadSdl.h"
#include "platform/input/PointerEvent.h"
#include "platform/window/FingerTracker.h"

#include <optional>

union SDL_Event;

namespace rg::platform {

class AppPauseState;
class GamepadRumble;
class InputSystem;
class RenderSystem;
class Window;

struct EventTargets {
    InputSystem* input = nullptr;
    AppPauseState* pause = nullptr;
    GamepadRumble* gamepads = nullptr;
    RenderSystem* render = nullptr;  // suspended while the window is minimised
};

class EventPump {
public:
    EventPump(Window& window, EventTargets targets);

    // Handles every pending event.
    void Pump();
    bool QuitRequested() const { return quit_; }

private:
    void Handle(const SDL_Event& event);
    void HandleWindowEvent(const SDL_Event& event);
    void HandleKey(const SDL_Event& event);
    void HandleFinger(const SDL_Event& event);
    void Inject(const std::optional<PointerEvent>& event);
    void InjectPad(const SDL_Event& event);
    void SetMinimised(bool minimised);

    Window& window_;
    EventTargets targets_;
    FingerTracker fingers_;
    GamepadSdl pads_;
    bool quit_ = false;
};

// SDL's key code as the game's key (Unknown for keys the game does not use).
Key KeyFromSdl(int keycode);

}  // namespace rg::platform
