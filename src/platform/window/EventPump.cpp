/*
 * Drains SDL's queue and routes each event by type to whichever targets were supplied; a null
 * target is skipped. Finger and pad events first pass through translators that may yield nothing,
 * while keys are mapped directly. Losing focus or being minimised lifts the followed finger before
 * the pause is reported, so input gets the release first. A quit only sets a flag, which stays set
 * for the caller to read after Pump.
 */
#include "platform/window/EventPump.h"

#include "platform/input/InputSystem.h"
#include "platform/render/RenderSystem.h"
#include "platform/window/AppPauseState.h"
#include "platform/window/GamepadRumble.h"
#include "platform/window/Window.h"

#include <SDL.h>

namespace rg::platform {

Key KeyFromSdl(int keycode) {
    switch (keycode) {
        case SDLK_ESCAPE: return Key::Escape;
        case SDLK_F11: return Key::F11;
        case SDLK_F12: return Key::F12;
        case SDLK_RETURN:
        // Both Enter keys give the same game key, so Alt with the keypad's Enter switches full
        // screen too.
        case SDLK_KP_ENTER: return Key::Enter;
        case SDLK_m: return Key::M;
        case SDLK_SPACE: return Key::Space;
        default: return Key::Unknown;
    }
}

EventPump::EventPump(Window& window, EventTargets targets) : window_(window), targets_(targets) {}

void EventPump::Pump() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) Handle(event);
    // Runs once the queue is empty, so a full screen delayed at opening is applied after the
    // window's first events have been read.
    window_.ApplyPendingFullscreen();
}

void EventPump::Handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT: quit_ = true; break;
        case SDL_WINDOWEVENT:
            // Window events carry the id of the window they concern; those for another window must
            // not pause or close this one.
            if (event.window.windowID == window_.Id()) HandleWindowEvent(event);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: HandleKey(event); break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: HandleFinger(event); break;
        case SDL_CONTROLLERDEVICEADDED:
            // Opened first, so its buttons and stick send events.
            if (targets_.gamepads) targets_.gamepads->OnDeviceAdded(event.cdevice.which);
            InjectPad(event);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            if (targets_.gamepads) targets_.gamepads->OnDeviceRemoved(event.cdevice.which);
            InjectPad(event);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
        case SDL_CONTROLLERAXISMOTION: InjectPad(event); break;
        default: break;  // mouse events too: the mouse arrives again as a finger
    }
}

void EventPump::HandleWindowEvent(const SDL_Event& event) {
    switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE: quit_ = true; break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            if (targets_.pause) targets_.pause->SetFocused(true);
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            // A finger held while the app leaves would stay held: lift it.
            Inject(fingers_.Cancel());
            if (targets_.pause) targets_.pause->SetFocused(false);
            break;
        // Not HIDDEN and SHOWN: X11 sends that pair while mapping a new window, which would be a
        // pause and a resume at start-up.
        case SDL_WINDOWEVENT_MINIMIZED: SetMinimised(true); break;
        case SDL_WINDOWEVENT_RESTORED:
        // Maximising also counts as leaving the minimised state. For a window that was not
        // minimised, the pause state finds nothing changed and stays quiet.
        case SDL_WINDOWEVENT_MAXIMIZED: SetMinimised(false); break;
        default: break;
    }
}

void EventPump::SetMinimised(bool minimised) {
    // The finger is lifted here as well as on focus loss, so a minimise does not depend on a focus
    // event arriving first.
    if (minimised) Inject(fingers_.Cancel());
    if (targets_.pause) targets_.pause->SetMinimised(minimised);
    if (targets_.render) targets_.render->SetSuspended(minimised);
}

void EventPump::HandleKey(const SDL_Event& event) {
    const bool down = event.type == SDL_KEYDOWN;
    // A held key sends repeated key-downs; without this, holding F11 would flip full screen back
    // and forth.
    if (down && event.key.repeat) return;
    const Key key = KeyFromSdl(event.key.keysym.sym);
    const bool alt = (event.key.keysym.mod & KMOD_ALT) != 0;
    if (key == Key::F11 || (key == Key::Enter && alt)) {
        // Switches on the press only. The release also returns here while the shortcut still
        // matches, so the game does not receive it.
        if (down) window_.ToggleFullscreen();
        return;
    }
    if (key == Key::Unknown || !targets_.input) return;
    targets_.input->InjectKey({key, down, alt});
}

void EventPump::HandleFinger(const SDL_Event& event) {
    // Handle passes only three finger event types, so whatever is neither down nor up is a motion.
    const PointerPhase phase = event.type == SDL_FINGERDOWN   ? PointerPhase::Down
                               : event.type == SDL_FINGERUP ? PointerPhase::Up
                                                            : PointerPhase::Drag;
    const FingerId finger{event.tfinger.touchId, event.tfinger.fingerId};
    // The window size is read for each event, so a resize during a drag applies from the next
    // finger event on.
    Inject(fingers_.Translate(phase, finger, {event.tfinger.x, event.tfinger.y}, window_.Size()));
}

void EventPump::InjectPad(const SDL_Event& event) {
    if (auto pad = pads_.Translate(event); pad && targets_.input) targets_.input->InjectGamepad(*pad);
}

void EventPump::Inject(const std::optional<PointerEvent>& event) {
    if (event && targets_.input) targets_.input->InjectPointer(*event);
}

}  // namespace rg::platform
