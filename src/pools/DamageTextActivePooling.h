#pragma once
// The floating damage numbers: "-" and the damage, popping up from the hit point (scale 0 to 1,
// or to 1.6 in the crit colour for a critical hit, rising 1 or 1.2 units while fading in), then
// after `delayInactive` shrinking to half, sinking 1 unit and fading out before switching off.
// Reached through Instance(), set when it awakes.

#include "pools/GenericObjectActivePooling.h"
#include "pools/LabelStack.h"

#include <algorithm>
#include "pools/WorldText.h"

#include "platform/Ref.h"

namespace rg {

class DamageTextActivePooling : public GenericObjectActivePooling<WorldText> {
public:
    // The labels made ahead, and room to stack as many.
    void ReserveAhead() override {
        GenericObjectActivePooling<WorldText>::ReserveAhead();
        stack_.Reserve(static_cast<std::size_t>(std::max(reserveCount, 0)));
    }
    // Designer data.
    platform::Color critColor = platform::Color::Hex(0xFFB52E);
    float durationMove = 0.5f;   // seconds of the rise, and of the fade-out
    float delayInactive = 0.4f;  // seconds between them
    // World y the numbers stay under: the in-level screen's bars and counters begin above it.
    float ceilingY = 4.9f;

    static DamageTextActivePooling* Instance() { return instance_.Get(); }

    // Shows `damage` at `point`, x moved by up to 0.3 either way and y raised by `originOffsetY`.
    // A number shown where another still stands takes the next place up (see LabelStack), and one
    // that would rise under the screen's bars starts lower.
    void Show(platform::Vector3 point, int damage, bool isWithCrit, float originOffsetY);

    void Awake() override { instance_ = this; }

private:
    LabelStack stack_;
    inline static platform::Ref<DamageTextActivePooling> instance_;
};

}  // namespace rg
