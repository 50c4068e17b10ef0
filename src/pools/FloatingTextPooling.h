#pragma once
// The floating labels of the level: coin amounts where an enemy died ("+5" and the coin icon)
// and short texts over the train. A label fades in to 0.8 and out again while it rises 1 unit in
// 1 s, then switches off. Labels on one spot stack (see LabelStack) and stay under the screen's
// bars. Reached through Instance(), set when it awakes.

#include "pools/GenericObjectActivePooling.h"
#include "pools/LabelStack.h"

#include <algorithm>
#include "pools/WorldText.h"

#include "platform/Ref.h"

#include <string>

namespace rg {

class FloatingTextPooling : public GenericObjectActivePooling<WorldText> {
public:
    // The labels made ahead, and room to stack as many.
    void ReserveAhead() override {
        GenericObjectActivePooling<WorldText>::ReserveAhead();
        stack_.Reserve(static_cast<std::size_t>(std::max(reserveCount, 0)));
    }
    // Designer data.
    platform::Color critColor = platform::Color::Hex(0xFFB52E);
    // World y the labels stay under: the in-level screen's bars and counters begin above it.
    float ceilingY = 4.9f;
    // Coin labels start this far below the death point, clear of the killing hit's number.
    float coinOffsetY = -0.7f;

    static FloatingTextPooling* Instance() { return instance_.Get(); }

    // "+" and the coins, then the coin icon.
    void Show(platform::Vector3 point, int coinReward);
    void Show(platform::Vector3 point, std::string content);
    // "-" and the damage, fading in and growing (to 1.2 when critical) as it rises 1 unit.
    void Show(platform::Vector3 point, int damage, bool isWithCrit);

    void Awake() override { instance_ = this; }

private:
    WorldText* Take(platform::Vector3 point, std::string content, platform::Color color, float seconds);

    LabelStack stack_;
    inline static platform::Ref<FloatingTextPooling> instance_;
};

}  // namespace rg
