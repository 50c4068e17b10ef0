#pragma once
// One currency counter of the in-level screen: the number next to its icon. The game state
// writes the number on every change of the coins or the eggs; the icon can punch its scale.

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Transform.h"
#include "platform/ui/Text.h"

namespace rg {

// Which saved value the counter shows; a label for the designer, the code reads none.
enum class UnitType : int {
    CurrentCoin = 0,
    CurrentEgg = 1,
};

class UnitUi : public platform::Component {
public:
    static constexpr platform::Vector3 kPunch{0.3f, 0.3f, 0};
    static constexpr float kPunchDuration = 0.12f;
    static constexpr int kPunchVibrato = 10;
    static constexpr float kPunchElasticity = 1;

    // Designer data.
    UnitType unitType = UnitType::CurrentCoin;
    platform::Ref<platform::Text> displayText;
    platform::Ref<platform::Transform> icon;

    // The number in decimal, without separators.
    void UpdateText(int value);
    // A short punch of the icon's scale; a punch still running ends first, so the icon always
    // settles back to its own scale.
    void PunchScale();
};

}  // namespace rg
