/*
 * Update advances a single phase on unscaled time, so the chase also runs while the game's time is
 * stopped. Populate turns the whole part of that phase into the set of lit bulbs and paints the
 * ring.
 */
#include "progression/SelectAbilityPopupLights.h"

#include "platform/ui/RectTransform.h"
#include "platform/ui/UiPainter.h"

#include <algorithm>
#include <cmath>

namespace rg {

void SelectAbilityPopupLights::Update() {
    const bool excited = std::any_of(reels.begin(), reels.end(), [](const platform::Ref<AbilityController>& reel) {
        return reel && reel->IsSpinning();
    });
    phase_ += time().UnscaledDeltaTime() * stepsPerSecond * (excited ? excitedFactor : 1.0f);
    // The pattern repeats after three places, so wrapping at 3 shows no jump and keeps the float
    // small.
    phase_ = std::fmod(phase_, 3.0f);
}

void SelectAbilityPopupLights::Populate(platform::UiPainter& painter) {
    const platform::Rect r = rectTransform().LocalRect();
    const float spacing = std::max(8.0f, bulbSpacing);
    // Whole bulbs only: a 946-wide edge at spacing 64 gets 14, spread to about 67.6 apart.
    const int across = std::max(1, static_cast<int>(r.width / spacing));
    const int up = std::max(1, static_cast<int>(r.height / spacing));
    const float dx = r.width / static_cast<float>(across);
    const float dy = r.height / static_cast<float>(up);
    const int step = static_cast<int>(phase_);
    int index = 0;
    auto bulb = [&](platform::Vector2 at) {
        // Step 0 lights bulbs 0, 3, 6; step 1 lights 1, 4, 7. Adding 3 keeps the remainder from
        // going negative.
        const bool on = (index + 3 - step) % 3 == 0;
        painter.FillCircle(at, bulbRadius * 1.25f, platform::Color{0, 0, 0, 0.25f});
        painter.FillCircle(at, bulbRadius, on ? lit : unlit);
        if (on) painter.FillCircle(at + platform::Vector2{-bulbRadius * 0.3f, bulbRadius * 0.3f}, bulbRadius * 0.4f,
                                   platform::Color{1, 1, 1, 0.8f});
        ++index;
    };
    // Clockwise from the top-left corner, so the chase runs round the frame.
    for (int i = 0; i < across; ++i) bulb({r.x + dx * static_cast<float>(i), r.y + r.height});
    // Each side leaves out its end corner, which the next side draws as its first bulb.
    for (int i = 0; i < up; ++i) bulb({r.x + r.width, r.y + r.height - dy * static_cast<float>(i)});
    for (int i = 0; i < across; ++i) bulb({r.x + r.width - dx * static_cast<float>(i), r.y});
    for (int i = 0; i < up; ++i) bulb({r.x, r.y + dy * static_cast<float>(i)});
}

}  // namespace rg
