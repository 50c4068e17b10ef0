#pragma once
// Device vibration for the game: a pulse of a given length. On this desktop build the pulse goes
// to the rumble of every attached gamepad (pads plugged in later included); with no pad, or
// headless, a pulse does nothing.

#include <cstdint>

namespace rg::platform {

// Something that can shake: the window build's gamepads, or a test double.
class VibrationDevice {
public:
    virtual ~VibrationDevice() = default;
    virtual void Rumble(std::uint32_t milliseconds) = 0;
    virtual void Stop() = 0;
    virtual bool Available() const = 0;
};

class Vibration {
public:
    static constexpr std::uint32_t kDefaultMilliseconds = 15;

    static void Vibrate(long long milliseconds = kDefaultMilliseconds);
    static void Cancel();
    // True when a pulse would be felt (a pad is attached).
    static bool Available();

    // Engine side: the device pulses go to for the life of the binding (one at a time).
    class Binding {
    public:
        explicit Binding(VibrationDevice& device);
        ~Binding();
        Binding(const Binding&) = delete;
        Binding& operator=(const Binding&) = delete;

    private:
        VibrationDevice* previous_;
    };
};

}  // namespace rg::platform
