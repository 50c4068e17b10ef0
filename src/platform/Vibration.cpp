#include "platform/Vibration.h"

#include <algorithm>

namespace rg::platform {
namespace {

VibrationDevice* gDevice = nullptr;

}  // namespace

void Vibration::Vibrate(long long milliseconds) {
    if (!gDevice || milliseconds <= 0) return;
    // SDL takes 32 bits of milliseconds; longer than a minute is surely a mistake.
    gDevice->Rumble(static_cast<std::uint32_t>(std::min(milliseconds, 60'000LL)));
}

void Vibration::Cancel() {
    if (gDevice) gDevice->Stop();
}

bool Vibration::Available() { return gDevice && gDevice->Available(); }

Vibration::Binding::Binding(VibrationDevice& device) : previous_(gDevice) { gDevice = &device; }

Vibration::Binding::~Binding() { gDevice = previous_; }

}  // namespace rg::platform
