/*
 * Turns one SDL event at a time into at most one gamepad event, or nullopt for anything not
 * handled. Buttons and pad changes translate directly. Stick motion goes through two positions
 * kept between calls, the one last read and the one last sent, and comparing them thins out the
 * events.
 */
#include "platform/input/GamepadSdl.h"

#include <SDL.h>

#include <cmath>

namespace rg::platform {

namespace {

std::optional<GamepadButton> ButtonFromSdl(int button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A: return GamepadButton::A;
        case SDL_CONTROLLER_BUTTON_B: return GamepadButton::B;
        case SDL_CONTROLLER_BUTTON_START: return GamepadButton::Start;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return GamepadButton::DpadUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return GamepadButton::DpadDown;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return GamepadButton::DpadLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return GamepadButton::DpadRight;
        default: return std::nullopt;
    }
}

// The raw range is lopsided, -32768 to 32767, so each sign has its own divisor and both ends land
// exactly on -1 and 1.
float Axis(Sint16 value) { return value < 0 ? static_cast<float>(value) / 32768.0f : static_cast<float>(value) / 32767.0f; }

}  // namespace

std::optional<GamepadEvent> GamepadSdl::Translate(const SDL_Event& event) {
    switch (event.type) {
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            const auto button = ButtonFromSdl(event.cbutton.button);
            if (!button) return std::nullopt;
            return GamepadEvent{.kind = GamepadEventKind::Button, .button = *button,
                                .down = event.type == SDL_CONTROLLERBUTTONDOWN, .stick = {}};
        }
        case SDL_CONTROLLERAXISMOTION: {
            if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) {
                // An event carries one axis; the other keeps its last value.
                stick_.x = Axis(event.caxis.value);
            } else if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) {
                stick_.y = Axis(event.caxis.value);
            } else {
                return std::nullopt;
            }
            const bool centred = stick_.x == 0 && stick_.y == 0;
            // Measured from the last sent position, so a slow drift still adds up to an event.
            // From rest, a raw 511 is held back and 512 goes out. Exact centre skips this test, or
            // a released stick could stay reported slightly off.
            if (!centred && std::abs(stick_.x - reported_.x) < kStickStep &&
                std::abs(stick_.y - reported_.y) < kStickStep) {
                return std::nullopt;
            }
            if (centred && reported_.x == 0 && reported_.y == 0) return std::nullopt;
            reported_ = stick_;
            return GamepadEvent{.kind = GamepadEventKind::Stick, .button = GamepadButton::A, .down = false,
                                .stick = stick_};
        }
        case SDL_CONTROLLERDEVICEADDED:
            return GamepadEvent{.kind = GamepadEventKind::Added, .button = GamepadButton::A, .down = false, .stick = {}};
        case SDL_CONTROLLERDEVICEREMOVED:
            // The next motion is measured from centre again.
            stick_ = reported_ = {};
            return GamepadEvent{.kind = GamepadEventKind::Removed, .button = GamepadButton::A, .down = false,
                                .stick = {}};
        default: return std::nullopt;
    }
}

}  // namespace rg::platform
