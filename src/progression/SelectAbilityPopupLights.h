#pragma once
// The chasing bulbs around the slot machine's edge: every third bulb is lit and the lit ones run
// clockwise around the frame on real time, faster while one of `reels` is turning. Draws nothing
// else and takes no touches.

#include "progression/AbilityController.h"

#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/ui/Graphic.h"

#include <vector>

namespace rg {

class SelectAbilityPopupLights : public platform::Graphic {
public:
    float bulbSpacing = 64;    // canvas units between bulb centres along the edge
    float bulbRadius = 12;
    float stepsPerSecond = 6;  // how often the lit bulbs move one place
    float excitedFactor = 3;   // speed-up while a reel turns
    std::vector<platform::Ref<AbilityController>> reels;
    platform::Color lit = platform::Color::Hex(0xFFF3B0);
    platform::Color unlit = platform::Color::Hex(0xE09B1E);

    SelectAbilityPopupLights() { raycastTarget = false; }

    void Update() override;
    void Populate(platform::UiPainter& painter) override;

private:
    float phase_ = 0;
};

}  // namespace rg
