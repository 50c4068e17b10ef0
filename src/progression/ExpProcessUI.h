#pragma once
// The experience bar of the in-level screen: how far the train is from its current level's
// threshold to the next, and the level as "Lv.N". GameManager drives it: UpdateFill on every
// seed's arrival, ResetFill when the train levels up or a game starts.

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace rg {

class ExpProcessUI : public platform::Component {
public:
    static constexpr const char* kFillTweenId = "UpdateExpFillImg";
    static constexpr float kFillDuration = 0.1f;

    // Experience between the current level's threshold and the next.
    int expToPassLevel = 1;
    platform::Ref<platform::Image> expFillImg;
    platform::Ref<platform::Text> levelText;

    // An empty bar for `currentLevel`, whose span to the next level is `expToPassLevel`.
    void ResetFill(int currentLevel, int expToPassLevel);
    // Fills towards `currentExp` (experience above the current threshold) over 0.1 s.
    void UpdateFill(float currentExp);
};

}  // namespace rg
