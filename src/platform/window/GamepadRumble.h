#pragma once
// The window build's vibration device: keeps every attached game controller open (the event
// pump reports pads plugged in or pulled out while running) and rumbles all of them at once.
// Needs SDL's game controller subsystem, which the Window starts.

#include "platform/Vibration.h"

#include <cstdint>
#include <memory>
#include <vector>

struct _SDL_GameController;

namespace rg::platform {

class GamepadRumble final : public VibrationDevice {
public:
    // Opens the pads attached now.
    GamepadRumble();
    ~GamepadRumble() override;
    GamepadRumble(const GamepadRumble&) = delete;
    GamepadRumble& operator=(const GamepadRumble&) = delete;

    // SDL_CONTROLLERDEVICEADDED carries a device index; a pad already open is left alone.
    void OnDeviceAdded(int deviceIndex);
    // SDL_CONTROLLERDEVICEREMOVED carries the joystick's instance id.
    void OnDeviceRemoved(std::int32_t instanceId);

    void Rumble(std::uint32_t milliseconds) override;
    void Stop() override;
    bool Available() const override { return !pads_.empty(); }
    int PadCount() const { return static_cast<int>(pads_.size()); }

private:
    struct Close {
        void operator()(_SDL_GameController* pad) const;
    };
    struct Pad {
        std::int32_t instanceId;
        std::unique_ptr<_SDL_GameController, Close> handle;
    };
    std::vector<Pad> pads_;
};

}  // namespace rg::platform
