/*
 * Eases the scale from 1 to 1 + amount and back once per period on unscaled time, and restores 1
 * when disabled.
 */
#include "ui/WinPopupPulse.h"

#include "platform/Time.h"
#include "platform/Transform.h"

#include <cmath>
#include <numbers>

namespace rg {

void WinPopupPulse::Update() {
    // Also keeps the division below from meeting a zero period.
    if (!(period > 0)) return;
    phase_ = std::fmod(phase_ + time().UnscaledDeltaTime() / period, 1.0f);
    const float s = 1 + amount * 0.5f * (1 - std::cos(phase_ * 2 * std::numbers::pi_v<float>));
    transform().SetLocalScale({s, s, 1});
}

void WinPopupPulse::OnDisable() { transform().SetLocalScale({1, 1, 1}); }

}  // namespace rg
