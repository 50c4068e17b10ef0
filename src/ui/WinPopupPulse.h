#pragma once
// Makes a button breathe: its node's scale swings gently around 1 on real time, so the reward
// button draws the eye on the result screen.

#include "platform/Component.h"

namespace rg {

class WinPopupPulse : public platform::Component {
public:
    float amount = 0.06f;    // share of the size added at the top of a breath
    float period = 1.1f;     // seconds per breath

    void OnEnable() override { phase_ = 0; }
    void Update() override;
    void OnDisable() override;

private:
    float phase_ = 0;
};

}  // namespace rg
