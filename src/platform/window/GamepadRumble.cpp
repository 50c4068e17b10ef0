/*
 * Keeps the game controllers it could open and runs their motors together. Pads come in by device
 * index and leave by instance id; the id is stored because indexes shift as devices come and go.
 * Each handle sits in a unique_ptr with Close as its deleter, so erasing a pad also closes it.
 */
#include "platform/window/GamepadRumble.h"

#include "platform/Log.h"

#include <SDL.h>

#include <algorithm>

namespace rg::platform {

void GamepadRumble::Close::operator()(SDL_GameController* pad) const { SDL_GameControllerClose(pad); }

GamepadRumble::GamepadRumble() {
    for (int i = 0; i < SDL_NumJoysticks(); ++i) OnDeviceAdded(i);
}

GamepadRumble::~GamepadRumble() = default;

void GamepadRumble::OnDeviceAdded(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) return;
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    // SDL also queues added events for pads present at start-up, which the constructor has already
    // opened, so one pad can be announced twice.
    if (std::any_of(pads_.begin(), pads_.end(), [id](const Pad& p) { return p.instanceId == id; })) {
        return;
    }
    SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
    if (!pad) {
        Log::Warningf("Cannot open the gamepad {}: {}", deviceIndex, SDL_GetError());
        return;
    }
    Log::Infof("Gamepad attached: {}{}", SDL_GameControllerName(pad) ? SDL_GameControllerName(pad) : "?",
               SDL_GameControllerHasRumble(pad) ? "" : " (no rumble)");
    pads_.push_back({id, std::unique_ptr<SDL_GameController, Close>(pad)});
}

void GamepadRumble::OnDeviceRemoved(std::int32_t instanceId) {
    auto erased = std::erase_if(pads_, [instanceId](const Pad& p) { return p.instanceId == instanceId; });
    if (erased > 0) Log::Info("Gamepad removed");
}

void GamepadRumble::Rumble(std::uint32_t milliseconds) {
    // A phone's vibrator is one motor at full strength; both of a pad's motors come close.
    for (Pad& pad : pads_) SDL_GameControllerRumble(pad.handle.get(), 0xFFFF, 0xFFFF, milliseconds);
}

void GamepadRumble::Stop() {
    // Zero strength ends a running rumble early, as each SDL rumble call replaces the one before.
    for (Pad& pad : pads_) SDL_GameControllerRumble(pad.handle.get(), 0, 0, 0);
}

}  // namespace rg::platform
